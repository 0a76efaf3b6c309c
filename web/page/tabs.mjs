// One tab at a time runs Quarvel on the folder: another says that Quarvel is open elsewhere
// and offers to move it here; the tab it leaves says so. Leaving the page while the program
// holds work not saved asks first.
export function startTabs(quarvel) {
  const box = document.getElementById('elsewhere');
  const text = document.getElementById('elsewhere-text');
  const moveHere = document.getElementById('move-here');
  function show(message) {
    text.textContent = message;
    box.hidden = false;
    moveHere.focus();
  }
  quarvel.on((what, state) => {
    if (what !== 'storage') return;
    if (state === 'busy') show('Quarvel is open in another tab.');
    else if (state === 'moved') show('Quarvel has moved to another tab; it ended here.');
    else box.hidden = true;
  });
  moveHere.addEventListener('click', () => {
    if (quarvel.storage === 'moved') {
      location.reload();
      return;
    }
    text.textContent = 'Waiting for the other tab to keep its work...';
    quarvel.moveHere();
  });
  window.addEventListener('beforeunload', (event) => {
    if (!quarvel.unsavedWork) return;
    event.preventDefault();
    event.returnValue = '';
  });
}
