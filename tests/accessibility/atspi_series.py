#!/usr/bin/python3
"""Reads the running program through AT-SPI and drives one wrong answer:
question 1's field is named "1. ..." by its text, its mark names its state,
the score is a status that follows the mark, the answers table is a table
of cells with headers. Prints what a screen reader would read for question 1."""
import subprocess
import sys
import time

import pyatspi
from gi.repository import GLib


def fail(message):
    print('FAIL: ' + message)
    sys.exit(1)


def walk(node, depth=0):
    yield node
    if depth > 12:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def program():
    for app in pyatspi.Registry.getDesktop(0):
        if app is not None and app.name == 'tarmelik':
            return app
    return None


def find(app, role, test):
    for node in walk(app):
        try:
            if node.getRoleName() == role and test(node.name or ''):
                return node
        except Exception:
            continue
    return None


def wait_for(what, get, seconds=20):
    end = time.time() + seconds
    while time.time() < end:
        found = get()
        if found is not None:
            return found
        time.sleep(0.3)
    fail(what)


def showing(node):
    return node.getState().contains(pyatspi.STATE_SHOWING)


def related(node, relation):
    return [r.getTarget(i) for r in node.getRelationSet() if r.getRelationType() == relation
            for i in range(r.getNTargets())]


# What the bus tells a screen reader, kept as (event type, role, name, detail).
events = []


def heard(event):
    try:
        events.append((event.type, event.source.getRoleName(), event.source.name or '', event.detail1))
    except Exception:
        pass


def pump(seconds):
    end = time.time() + seconds
    context = GLib.MainContext.default()
    while time.time() < end:
        while context.iteration(False):
            pass
        time.sleep(0.05)


def centre(node):
    e = node.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
    return str(e.x + e.width // 2), str(e.y + e.height // 2)


app = wait_for('the program on the accessibility bus', program)
field = wait_for('a field named "1. ..."',
                 lambda: find(app, 'text', lambda n: n.startswith('1. ')))
name = field.name
if len(name) < 6:
    fail('question 1 is named only ' + repr(name))
label = find(app, 'label', lambda n: n == name)
if label is None:
    fail('question 1\'s text is not exposed as a label')
if field not in related(label, pyatspi.RELATION_LABEL_FOR):
    fail('question 1\'s label is not related to its field')
if label not in related(field, pyatspi.RELATION_LABELLED_BY):
    fail('question 1\'s field is not labelled by its text: ' +
         repr([n.name for n in related(field, pyatspi.RELATION_LABELLED_BY)]))
given = find(app, 'text', lambda n: n.startswith('v₀'))
if given is None:
    fail('no given field "v₀, m/s"')
given_labels = [n.name for n in related(given, pyatspi.RELATION_LABELLED_BY)]
if given_labels != ['v₀ =']:
    fail('the given field is labelled by ' + repr(given_labels))
score = find(app, 'status bar', lambda n: n.endswith('% õige'))
if score is None or score.name != '100% õige':
    fail('no score "100% õige": ' + repr(score and score.name))
mark = None
for node in walk(app):
    if node.getRoleName() == 'check box' and node.name.startswith('1. küsimus:'):
        mark = node
        break
if mark is None or mark.name != '1. küsimus: vastamata':
    fail('question 1\'s mark is not named "1. küsimus: vastamata": ' + repr(mark and mark.name))
value = field.queryText().getText(0, -1)
print('question 1 reads: %s, edit, %s, %s; %s, check box, %s; score %s' % (
    name, value, field.description, mark.name,
    'checked' if mark.getState().contains(pyatspi.STATE_CHECKED) else 'not checked', score.name))

# A wrong answer typed as a student would: click, type, Tab on; and what
# the bus says meanwhile.
pyatspi.Registry.registerEventListener(heard, 'object:property-change:accessible-name',
                                       'object:state-changed:checked', 'object:announcement')
x, y = centre(field)
subprocess.run(['xdotool', 'mousemove', x, y, 'click', '1'], check=True)
time.sleep(0.5)
subprocess.run(['xdotool', 'key', 'ctrl+a', 'type', '--delay', '20', '999999'], check=True)
subprocess.run(['xdotool', 'key', 'Tab'], check=True)
wait_for('the mark to read "1. küsimus: vale"', lambda: mark if mark.name == '1. küsimus: vale' else None, 10)
if not mark.getState().contains(pyatspi.STATE_CHECKED):
    fail('a wrong mark is not checked')
wait_for('the score to follow the mark', lambda: score if score.name != '100% õige' else None, 10)
print('after a wrong answer: %s, check box, checked; score %s' % (mark.name, score.name))
pump(1.5)
for e in events:
    print('event: %s on %s "%s" (%s)' % e)
if not any(t == 'object:state-changed:checked' and role == 'check box' and detail == 1
           for t, role, n, detail in events):
    fail('the mark\'s check is not told')
if not any(t == 'object:property-change:accessible-name' and role == 'status bar' and n == score.name
           for t, role, n, detail in events):
    fail('the score\'s change is not told')

# The answers table, from its menu item.
item = find(app, 'menu item', lambda n: n.startswith('Vastuste tabel'))
if item is None:
    fail('no menu item "Vastuste tabel"')
item.queryAction().doAction(0)
table = wait_for('a table', lambda: find(app, 'table', lambda n: True), 10)
grid = table.queryTable()
if grid.nRows < 1 or grid.nColumns < 2:
    fail('the table has %d rows and %d columns' % (grid.nRows, grid.nColumns))
cell = grid.getAccessibleAt(0, grid.nColumns - 1)
if cell is None or cell.getRoleName() != 'table cell' or not cell.name:
    fail('no named cell at the end of the first row')
header = grid.getColumnHeader(grid.nColumns - 1)
if header is None or not header.name:
    fail('the last column has no header')
print('table: %d rows × %d columns; row 1, "%s": %s' % (grid.nRows, grid.nColumns, header.name, cell.name))
