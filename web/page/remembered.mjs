// A switch of the page that the browser keeps for the next visit.
export function rememberSwitch(checkbox, storageKey, apply) {
  checkbox.checked = localStorage.getItem(storageKey) === 'yes';
  apply(checkbox.checked);
  checkbox.addEventListener('change', () => {
    localStorage.setItem(storageKey, checkbox.checked ? 'yes' : 'no');
    apply(checkbox.checked);
  });
}
