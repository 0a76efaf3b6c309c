// Offline and installable: the service worker keeps the site after one visit. A new build
// that it has fetched starts at the next visit, or at once when the user asks.
const note = document.getElementById('update-note');

function offerNewBuild(registration) {
  note.hidden = false;
  document.getElementById('use-new-build').addEventListener('click', () => {
    navigator.serviceWorker.addEventListener('controllerchange', () => location.reload());
    registration.waiting?.postMessage('use the new build');
  });
}

export function startOffline() {
  if (!('serviceWorker' in navigator)) return;
  navigator.serviceWorker.register('service-worker.js').then((registration) => {
    if (registration.waiting && navigator.serviceWorker.controller) offerNewBuild(registration);
    registration.addEventListener('updatefound', () => {
      const installing = registration.installing;
      installing.addEventListener('statechange', () => {
        if (installing.state === 'installed' && navigator.serviceWorker.controller)
          offerNewBuild(registration);
      });
    });
  });
}
