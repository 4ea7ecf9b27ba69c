#!/usr/bin/python3
"""Plays a series by keyboard alone while Orca speaks, and checks what it
said: values whole, verdicts and the score after Return, the variant chosen,
the options dialog's fields by name, the File menu's letters, the answers
table's cells with their headers. Prints every
utterance. Usage: orca_series.py WORKDIR PROGRAM SERIES."""
import os
import re
import subprocess
import sys
import time

work, program, series = sys.argv[1:4]
log_path = os.path.join(work, 'orca.log')

# Orca's log, line by line even when Orca is killed at the end.
LAUNCH = '''
import builtins, runpy, sys
log = sys.argv[1]
plain_open = builtins.open
def open_log(f, mode="r", *a, **k):
    if f == log and "w" in mode:
        return plain_open(f, mode, buffering=1, encoding="utf-8")
    return plain_open(f, mode, *a, **k)
builtins.open = open_log
sys.argv = ["orca", "--debug-file=" + log]
runpy.run_path("/usr/bin/orca", run_name="__main__")
'''

failures = []
heard = []


def spoken_since(position):
    try:
        with open(log_path, encoding='utf-8', errors='replace') as f:
            f.seek(position)
            text = f.read()
            end = f.tell()
    except FileNotFoundError:
        return [], position
    said = [re.sub(r"[\[{].*$", '', m.group(1)).strip("'\" ")
            for m in re.finditer(r'SPEECH OUTPUT: (.*)', text)]
    return said, end


def log_size():
    try:
        return os.path.getsize(log_path)
    except FileNotFoundError:
        return 0


def step(name, keys, expected, wait=2.0):
    """Plays keys (xdotool arguments), then checks that Orca said each of expected."""
    position = log_size()
    for k in keys:
        subprocess.run(['xdotool'] + k.split(' ', 1)[:1] + ([k.split(' ', 1)[1]] if ' ' in k else []),
                       check=True)
        time.sleep(0.4)
    time.sleep(wait)
    said, _ = spoken_since(position)
    heard.append((name, said))
    print('%s: %s' % (name, ' | '.join(said)))
    text = ' | '.join(said)
    for e in expected:
        if e not in text:
            failures.append('%s: Orca did not say %r' % (name, e))


orca = subprocess.Popen([sys.executable, '-c', LAUNCH, log_path], stdout=subprocess.DEVNULL,
                        stderr=subprocess.DEVNULL)
end = time.time() + 30
while time.time() < end and 'Screen reader on' not in ' '.join(spoken_since(0)[0]):
    time.sleep(0.5)
if 'Screen reader on' not in ' '.join(spoken_since(0)[0]):
    print('Orca did not start: skipped')
    orca.kill()
    sys.exit(77)

app = subprocess.Popen([program, series], cwd=work, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
try:
    step('opening', [], ['Mehaanika: kiirenev auto', '1. Kui suur on auto kiirus', '17.0', 'ühik: m/s'], wait=6)
    # Back through the given values: each read whole, a unit as a unit.
    step('given m', ['key shift+Tab'] * 4, ['1200 selected', 'ühik: kg'])
    # Past "Arvuta" to the chooser: one variant on and back, the list opened and closed.
    step('chooser', ['key shift+Tab'] * 2, ['Variant combo box'])
    step('variant 2', ['key Down'], ['Variant 2'])
    step('variant 1', ['key Up'], ['Variant 1'])
    step('list opened and closed', ['key alt+Down', 'key alt+Up'], [])
    # On to question 2 (past question 1's field and mark), a wrong answer, Return.
    step('to question 2', ['key Tab'] * 8, ['Arvuta push button', '2. Mitu täismeetrit', '66 selected',
                                            'ühik: m'])
    step('wrong with Return', ['type 999', 'key Return'], ['vale, 90% õige', '3. Kui suur on auto keskmine'])
    step('no number with Return', ['type abc', 'key Return'], ['Arvu ei saa lugeda: abc — kirjutage näiteks 3,2e-5 või 3,2·10^-5, 90% õige'])
    step('right with Tab', ['key ctrl+a', 'type 166', 'key Tab'], ['õige, 90% õige', '3. küsimus: õige'])
    step('power of ten', ['key Tab'] * 6, ['kümne aste', '3 selected', 'ühik: J'])
    # Alt+F, L: the options dialog, its fields by their labels.
    # Alt held while F goes down, as a person presses it.
    step('options', ['keydown alt', 'key f', 'keyup alt', 'key l'],
         ['Valikud dialog', 'Vaikimisi tüvenumbreid: text', '3 selected'])
    step('options field 2', ['key Tab'], ['Kirja suurus: text', '12 selected'])
    step('options closed', ['key Escape'], ['Tarmelik frame'])
    # The answers table by keyboard: its cells with their column headers.
    step('answers table', ['keydown alt', 'key f', 'keyup alt', 'key t'], ['table with', '1200'])
    step('table cell', ['key Down', 'key Right'], ['v₀ m/s column header'])
    step('table closed', ['key Escape'], ['text'])

finally:
    app.terminate()
    time.sleep(0.5)
    app.kill()
    orca.kill()

if failures:
    for f in failures:
        print('FAIL: ' + f)
    sys.exit(1)
print('all spoken as expected')
