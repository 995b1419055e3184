// SPDX-License-Identifier: GPL-3.0-or-later
// The remote control page's script: the login, the status the server pushes whenever it changes (asked
// for twice a second while no push stream can be had), and the actions, each with its outcome shown
// beside it. The session lives in an HttpOnly cookie and in the tab's token, which
// the tab keeps in its own storage (so a reload stays logged in) and sends in a header with every call:
// the cookie alone, which the browser sends to any port of this host, opens nothing. While the status
// cannot be had, the last values shown are greyed and the page says they may be stale. When the server
// serves several profiles, a choice at the top switches the page between them: each call names the
// profile ("profile=", kept in the page's address too), and each profile has its own login and tab token.
'use strict';

const PollMs = 500;
// A stream refused (the server's streams are all taken) is tried again after this; one that says
// nothing, not even its keep-alive, for SilentMs is taken for broken.
const StreamRetryMs = 30000;
const SilentMs = 40000;
const TabKey = 'quiven-tab';
// The profile shown ('': the default one).
let profile = new URLSearchParams(location.search).get('profile') || '';
const tabKey = () => (profile ? TabKey + ':' + profile : TabKey);
let csrf = sessionStorage.getItem(tabKey()) || '';
let status = null;
// The status being followed: its own object, so that a logout or a new login ends the old one.
let follower = null;

const $ = (id) => document.getElementById(id);

// `path` for the profile shown.
function forProfile(path) {
  return profile ? path + '?profile=' + encodeURIComponent(profile) : path;
}

function show(loggedIn) {
  $('login-box').hidden = loggedIn;
  $('control').hidden = !loggedIn;
  $('logout').hidden = !loggedIn;
}

function setState(text, kind) {
  const state = $('state');
  state.textContent = text;
  state.className = 'state ' + kind;
}

function result(id, text, kind) {
  const out = $(id);
  out.textContent = text;
  out.className = 'result ' + kind;
}

async function call(method, path, body) {
  const headers = {};
  if (body !== undefined) headers['Content-Type'] = 'application/json';
  if (csrf) headers['X-CSRF-Token'] = csrf;
  const init = { method, headers, credentials: 'same-origin', cache: 'no-store' };
  if (body !== undefined) init.body = JSON.stringify(body);
  let response;
  try {
    response = await fetch(forProfile(path), init);
  } catch (e) {
    return { httpStatus: 0, ok: false, error: 'remote control not reachable' };
  }
  let answer = {};
  try { answer = await response.json(); } catch (e) { answer = { ok: false, error: 'bad answer' }; }
  answer.httpStatus = response.status;
  return answer;
}

function onOff(value) { return value ? 'on' : 'off'; }

// A field on the air: '-' while none of it has gone out, and what waits for the link beside it.
function onAir(s, name, shown) {
  const value = s[name];
  let text = value === null || value === undefined || value === '' ? '-' : shown(value);
  const waiting = (s.pending || {})[name];
  if (waiting !== undefined) text += ' (waiting: ' + shown(waiting) + ')';
  return text;
}

// The value a switch is set to: the one waiting for the link, else the one on the air.
function wanted(s, name) {
  const waiting = (s.pending || {})[name];
  return waiting !== undefined ? waiting : s[name];
}

// What the header says of the link.
const LinkStates = {
  connected: ['On the air', 'ok'],
  lost: ['link lost, reconnecting', 'bad'],
  waiting: ['waiting for the encoder port', 'warn'],
  failed: ['connect failed', 'bad'],
  connecting: ['connecting to the encoder', 'warn'],
};

function linkState(s) {
  const [text, kind] = LinkStates[s.link] || ['encoder disconnected', 'warn'];
  return [s.linkReason ? text + ': ' + s.linkReason : text, kind];
}

function temperature(list, sensor) {
  const entry = (list || []).find((t) => t.sensor === sensor);
  return entry && entry.celsius !== null && entry.celsius !== undefined ? entry.celsius.toFixed(1) + ' °C' : '-';
}

function setButton(id, label, on) {
  const button = $(id);
  button.textContent = label + ': ' + onOff(on);
  button.classList.toggle('on', !!on);
}

function render(s) {
  const same = (value) => String(value);
  $('ps').textContent = (s.ps || '').padEnd(8, ' ');
  $('rt').textContent = s.rt || ' ';
  $('pending').textContent = ['ps', 'rt'].filter((f) => (s.pending || {})[f] !== undefined)
    .map((f) => f.toUpperCase() + ' "' + s.pending[f] + '"').join(', ');
  $('pending-line').hidden = $('pending').textContent === '';
  $('pi').textContent = onAir(s, 'pi', same);
  $('pty').textContent = onAir(s, 'pty', same);
  $('tp').textContent = onAir(s, 'tp', onOff);
  $('ta').textContent = onAir(s, 'ta', onOff);
  $('ms').textContent = onAir(s, 'ms', same);
  $('temp1').textContent = temperature(s.temperatures, 1);
  $('temp2').textContent = temperature(s.temperatures, 2);
  $('port').textContent = s.port || '-';
  $('model').textContent = s.model || '-';
  $('dps').textContent = onOff(s.dps && s.dps.on);
  $('drt').textContent = onOff(s.drt && s.drt.on);
  const np = s.nowPlaying || {};
  $('now-playing').textContent = (np.title || '-') + (np.fallback ? ' (fallback in force)' : '');
  setButton('ta-button', 'TA', wanted(s, 'ta'));
  setButton('tp-button', 'TP', wanted(s, 'tp'));
  setButton('dps-button', 'Dynamic PS', s.dps && s.dps.on);
  setButton('drt-button', 'Dynamic RT', s.drt && s.drt.on);
}

// Whether the values shown are live; greyed, with a note, while they are not.
function live(yes) {
  $('control').classList.toggle('stale', !yes);
  $('stale-note').hidden = yes;
}

function showStatus(answer) {
  live(!!answer.ok);
  if (answer.ok) {
    status = answer;
    render(answer);
    setState(...linkState(answer));
  } else if (answer.running === false) {
    setState('program not running', 'bad');
  } else {
    setState(answer.error || 'no answer', 'bad');
  }
}

// Asks for the status once and shows it; a session that ended logs the page out.
async function refresh() {
  const asked = profile;
  const answer = await call('GET', '/ui/status');
  if (asked !== profile) return answer;
  if (answer.httpStatus === 401) loggedOut('');
  else showStatus(answer);
  return answer;
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// Reads the pushed status ("data: <status>" events) until the stream ends; false when none was had.
async function readStream(mine) {
  const controller = new AbortController();
  mine.controller = controller;
  let silence = setTimeout(() => controller.abort(), SilentMs);
  try {
    const response = await fetch(forProfile('/ui/events'), { headers: { 'X-CSRF-Token': csrf }, credentials: 'same-origin',
      cache: 'no-store', signal: controller.signal });
    if (response.status !== 200 || !response.body) return false;
    const reader = response.body.getReader();
    const decoder = new TextDecoder();
    let text = '';
    for (;;) {
      const { value, done } = await reader.read();
      if (done || follower !== mine) return true;
      clearTimeout(silence);
      silence = setTimeout(() => controller.abort(), SilentMs);
      text += decoder.decode(value, { stream: true });
      let end;
      while ((end = text.indexOf('\n\n')) >= 0) {
        const data = text.slice(0, end).split('\n').filter((line) => line.startsWith('data: '))
          .map((line) => line.slice(6)).join('\n');
        text = text.slice(end + 2);
        if (!data) continue;
        try {
          if (follower === mine) showStatus(JSON.parse(data));
        } catch (e) { /* not an event of ours */ }
      }
    }
  } catch (e) {
    return true;
  } finally {
    clearTimeout(silence);
  }
}

// Follows the status while logged in: the pushed stream, and between streams one request, which also
// learns of a logout; while no stream can be had, a request every PollMs.
async function follow() {
  stopFollowing();
  const mine = follower = {};
  while (follower === mine) {
    const streamed = await readStream(mine);
    if (follower !== mine) return;
    const until = Date.now() + (streamed ? 0 : StreamRetryMs);
    do {
      if ((await refresh()).httpStatus === 401 || follower !== mine) return;
      await sleep(PollMs);
    } while (follower === mine && Date.now() < until);
  }
}

function stopFollowing() {
  if (follower && follower.controller) follower.controller.abort();
  follower = null;
}

function loggedOut(message) {
  stopFollowing();
  csrf = '';
  sessionStorage.removeItem(tabKey());
  status = null;
  show(false);
  setState('logged out', '');
  result('login-result', message, message ? 'bad' : '');
}

function loggedIn(token) {
  csrf = token;
  sessionStorage.setItem(tabKey(), token);
  show(true);
  follow();
}

async function act(resultId, command) {
  result(resultId, 'sending…', '');
  const answer = await call('POST', '/ui/command', command);
  if (answer.httpStatus === 401) {
    loggedOut('The session ended: log in again.');
    return;
  }
  if (answer.ok && answer.queued) result(resultId, 'Waiting: ' + answer.warning, 'warn');
  else if (answer.ok) result(resultId, answer.warning ? 'Done: ' + answer.warning : 'Done', answer.warning ? 'warn' : 'ok');
  else result(resultId, 'Not done: ' + (answer.error || 'no answer'), 'bad');
  refresh();
}

function flag(path) { return status ? !!path(status) : false; }

function wire() {
  $('profile').addEventListener('change', () => {
    profile = $('profile').value;
    history.replaceState(null, '', profile ? '?profile=' + encodeURIComponent(profile) : location.pathname);
    stopFollowing();
    csrf = sessionStorage.getItem(tabKey()) || '';
    status = null;
    openProfile();
  });
  $('login-form').addEventListener('submit', async (event) => {
    event.preventDefault();
    const answer = await call('POST', '/login', { password: $('password').value });
    $('password').value = '';
    if (answer.ok) {
      result('login-result', '', '');
      loggedIn(answer.csrf);
    } else {
      result('login-result', answer.error || 'login failed', 'bad');
    }
  });
  $('logout').addEventListener('click', async () => {
    await call('POST', '/logout');
    loggedOut('');
  });
  $('ta-button').addEventListener('click', () =>
    act('ta-result', { cmd: 'send', field: 'ta', value: !flag((s) => wanted(s, 'ta')) }));
  $('tp-button').addEventListener('click', () =>
    act('tp-result', { cmd: 'send', field: 'tp', value: !flag((s) => wanted(s, 'tp')) }));
  $('dps-button').addEventListener('click', () => act('dps-result', { cmd: 'dps', on: !flag((s) => s.dps && s.dps.on) }));
  $('drt-button').addEventListener('click', () => act('drt-result', { cmd: 'drt', on: !flag((s) => s.drt && s.drt.on) }));
  const sendForm = (form, input, resultId, command) => $(form).addEventListener('submit', (event) => {
    event.preventDefault();
    act(resultId, command($(input).value));
  });
  sendForm('rt-form', 'rt-input', 'rt-result', (v) => ({ cmd: 'send', field: 'rt', value: v }));
  sendForm('ps-form', 'ps-input', 'ps-result', (v) => ({ cmd: 'send', field: 'ps', value: v }));
  sendForm('np-form', 'np-input', 'np-result', (v) => ({ cmd: 'now-playing', title: v }));
}

// The choice of the profiles the server serves, shown when there are several.
function offerProfiles(names) {
  const choice = $('profile');
  $('profile-bar').hidden = !names || names.length < 2;
  if ($('profile-bar').hidden || choice.options.length === names.length) return;
  choice.replaceChildren(...names.map((name) => new Option(name || '(default)', name)));
  choice.value = profile;
}

// Shows the profile chosen: its controls when this tab is logged in to it, else its login.
async function openProfile() {
  const asked = profile;
  const session = await call('GET', '/session');
  if (asked !== profile) return;
  offerProfiles(session.profiles);
  if (session.ok) {
    loggedIn(csrf);
  } else {
    loggedOut(session.passwordSet === false
      ? 'No password is set: set one in the program (Other settings, Remote control).' : '');
  }
}

function start() {
  wire();
  openProfile();
}

document.addEventListener('DOMContentLoaded', start);
