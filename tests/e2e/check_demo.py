#!/usr/bin/env python3
"""Checks that a game folder holds together, as the player will read it:

- every text and profile file is Windows-1251 with CR LF line ends;
- every line of "Кадры.txt" has its frame folder;
- every target (answers, message, scene objects) is a frame index of the list;
- every random list is read by something and names frames of the list;
- every picture that a frame shows exists, and every scene object of the
  depth list is created (an inactive one, or one without its picture, would
  silently stop the later objects of its kind);
- variable actions and placeholders name variables of "Переменные.txt";
- every frame can be reached from the first one.

Usage: check_demo.py <game folder>. Prints the problems found; exit status 1
when there is any.
"""
import os
import re
import sys

MAX_GAME_BYTES = 4 * 1024 * 1024
SOUNDS = ['фон.mp3', 'выбор меню.mp3', 'нажатие меню.mp3', 'выбор диалога.mp3', 'нажатие диалога.mp3']
FRAME_FILES = {'диалог.ini', 'фон.jpg', 'диалог.jpg', 'фон.mp3', 'звук.mp3', 'переменные.ini',
               'глубина объектов.ini', 'графические_объекты.ini', 'текстовые_объекты.ini'}
PLACEHOLDER = re.compile(r'\?([^?\s]+)\?')


class Game:
    def __init__(self, folder):
        self.folder = folder
        self.problems = []

    def problem(self, where, text):
        self.problems.append('%s: %s' % (os.path.relpath(where, self.folder), text))

    def read_text(self, path):
        """The file's lines, checked for Windows-1251 and CR LF line ends."""
        data = open(path, 'rb').read()
        if any(byte >= 0x80 for byte in data):
            try:
                data.decode('utf-8')
                self.problem(path, 'is UTF-8, not Windows-1251')
            except UnicodeDecodeError:
                pass
        if data.replace(b'\r\n', b'').count(b'\n') or data.replace(b'\r\n', b'').count(b'\r'):
            self.problem(path, 'has line ends other than CR LF')
        elif data and not data.endswith(b'\r\n'):
            self.problem(path, 'does not end its last line with CR LF')
        text = data.decode('cp1251', errors='replace')
        return re.split(r'\r\n|\r|\n', text[:-2] if text.endswith('\r\n') else text) if text else []

    def read_profile(self, path):
        """Sections of a profile file: {section: {key: value}}, names in small letters."""
        sections, current = {}, None
        for line in self.read_text(path):
            if line.startswith('[') and line.rstrip().endswith(']'):
                current = sections.setdefault(line.strip()[1:-1].lower(), {})
            elif '=' in line and current is not None:
                key, value = line.split('=', 1)
                value = value.strip()
                if len(value) >= 2 and value[0] == value[-1] and value[0] in '"\'':
                    value = value[1:-1]
                current.setdefault(key.strip().lower(), value)
            elif line.strip():
                self.problem(path, 'line is neither a section nor a key: %r' % line)
        return sections


def integer(value, default):
    """A profile integer as the player reads it (decimal or hexadecimal)."""
    match = re.fullmatch(r'\s*([+-]?)(?:(\d+)|(?:\$|0[xX]|[xX])([0-9a-fA-F]{1,8}))', value or '')
    if not match:
        return default
    sign, decimal, hexadecimal = match.groups()
    number = int(decimal) if decimal is not None else int(hexadecimal, 16)
    if hexadecimal is not None and number >= 1 << 31:
        number -= 1 << 32
    if decimal is not None and number >= 1 << 31:
        return default
    return -number if sign == '-' else number


def is_jpeg(path):
    return os.path.isfile(path) and open(path, 'rb').read(3) == b'\xff\xd8\xff'


def is_mp3(path):
    head = open(path, 'rb').read(3)
    return head == b'ID3' or (len(head) >= 2 and head[0] == 0xFF and head[1] & 0xE0 == 0xE0)


def check(folder):
    game = Game(folder)
    frame_list = os.path.join(folder, 'Кадры.txt')
    if not os.path.isfile(frame_list):
        game.problem(frame_list, 'is missing')
        return game.problems
    frames = [line.replace('\t', '') for line in game.read_text(frame_list)]
    if not frames:
        game.problem(frame_list, 'names no frame')
        return game.problems
    index = {}
    for i, name in enumerate(frames):
        if name in index:
            game.problem(frame_list, 'names "%s" twice (lines %d and %d)' % (name, index[name] + 1, i + 1))
        index.setdefault(name, i)

    variables_file = os.path.join(folder, 'Переменные.txt')
    variables = game.read_text(variables_file) if os.path.isfile(variables_file) else []
    if len(variables) > 101:
        game.problem(variables_file, 'has more than 101 names')
    known = {name.lower() for name in variables}

    def target(where, what, value):
        """The frame index a target key gives, or None; a bad one is reported."""
        if value is None:
            return None
        number = integer(value, None)
        if number is None or not 0 <= number < len(frames):
            game.problem(where, '%s goes to %r, not a frame of the list (0 to %d)' % (what, value, len(frames) - 1))
            return None
        return number

    def random_list(path):
        """The frame indexes a random list names."""
        lines = game.read_text(path)
        if not lines:
            game.problem(path, 'is empty')
        found = []
        for line in lines:
            if line.replace('\t', '') not in index:
                game.problem(path, 'names "%s", which is not a frame of the list' % line)
            else:
                found.append(index[line.replace('\t', '')])
        return found

    def placeholders(where, what, text):
        for name in PLACEHOLDER.findall(text):
            if name not in variables:
                game.problem(where, '%s shows ?%s?, but there is no such variable' % (what, name))

    edges = {}
    for i, name in enumerate(frames):
        frame = os.path.join(folder, 'Кадры', name)
        edges[i] = set()
        if not os.path.isdir(frame):
            game.problem(frame, 'is missing (line %d of Кадры.txt)' % (i + 1))
            continue
        files = {entry.lower(): entry for entry in os.listdir(frame)}
        used = set()

        def path(file):
            used.add(file.lower())
            return os.path.join(frame, files.get(file.lower(), file))

        def has(file):
            return file.lower() in files

        dialog_file = path('диалог.ini')
        dialog = game.read_profile(dialog_file) if has('диалог.ini') else {}
        if not has('диалог.ini'):
            game.problem(dialog_file, 'is missing')
        texts, actions = dialog.get('диалог', {}), dialog.get('действия', {})
        if integer(dialog.get('фон', {}).get('показывать'), 1) == 1 and not is_jpeg(path('фон.jpg')):
            game.problem(path('фон.jpg'), 'is missing or no JPEG picture, and the frame shows it')
        shows_dialog = integer(texts.get('показывать'), 1) == 1
        if shows_dialog and not is_jpeg(path('диалог.jpg')):
            game.problem(path('диалог.jpg'), 'is missing or no JPEG picture, and the frame shows it')
        placeholders(dialog_file, 'the background text', dialog.get('фон', {}).get('текст', ''))
        placeholders(dialog_file, 'the message', texts.get('диалог', ''))

        for number in range(1, 5):
            text = texts.get('ответ%d' % number, '')
            fixed = target(dialog_file, 'answer %d' % number, actions.get('ответ%d' % number))
            random_name = 'Рандом_Ответ %d.txt' % number
            placeholders(dialog_file, 'answer %d' % number, text)
            if has(random_name):
                edges[i].update(random_list(path(random_name)))
                if fixed is not None:
                    game.problem(path(random_name), 'is never read: answer %d has a fixed target' % number)
            if fixed is not None:
                edges[i].add(fixed)
            if text and shows_dialog and fixed is None and not has(random_name):
                game.problem(dialog_file, 'answer %d leads nowhere' % number)
            if not text and (fixed is not None or has(random_name)):
                game.problem(dialog_file, 'answer %d has a target but no text' % number)
        fixed = target(dialog_file, 'the message', actions.get('диалог'))
        if has('Рандом_Диалог.txt'):
            edges[i].update(random_list(path('Рандом_Диалог.txt')))
            if fixed is not None:
                game.problem(path('Рандом_Диалог.txt'), 'is never read: the message has a fixed target')
        if fixed is not None:
            edges[i].add(fixed)
        elif not has('Рандом_Диалог.txt') and i + 1 < len(frames) and shows_dialog:
            edges[i].add(i + 1)

        # The scene objects, created as the player creates them.
        depth = game.read_profile(path('Глубина объектов.ini')).get('глубина объектов', {}) \
            if has('Глубина объектов.ini') else {}
        kinds = []
        while depth.get(str(len(kinds) + 1)):
            kinds.append(depth[str(len(kinds) + 1)])
        object_files = {'image': 'Графические_объекты.ini', 'label': 'Текстовые_объекты.ini'}
        sections = {kind: game.read_profile(path(file)) if has(file) else {}
                    for kind, file in object_files.items()}
        created = {'image': 0, 'label': 0}
        for slot, kind in enumerate(kinds, 1):
            if kind not in created:
                game.problem(path('Глубина объектов.ini'), 'entry %d is "%s", neither image nor label' % (slot, kind))
                continue
            number = created[kind]
            section = sections[kind].get(str(number))
            picture = 'Изображение_%d.jpg' % number
            if section is None or integer(section.get('актив'), 0) != 1:
                game.problem(path(object_files[kind]), 'section %d (depth entry %d) is not active' % (number, slot))
                continue
            if kind == 'image' and not is_jpeg(path(picture)):
                game.problem(path(picture), 'is missing or no JPEG picture, and graphic object %d is active' % number)
                continue
            created[kind] += 1
            fixed = target(path(object_files[kind]), 'object %d' % number, section.get('действие'))
            random_name = 'Рандом_%s %d.txt' % ('Изображение' if kind == 'image' else 'Текст', number)
            if fixed is not None:
                edges[i].add(fixed)
            if has(random_name):
                edges[i].update(random_list(path(random_name)))
                if fixed is not None:
                    game.problem(path(random_name), 'is never read: the object has a fixed target')
        for kind, file in object_files.items():
            for section in sections[kind]:
                if not section.isdigit() or int(section) >= created[kind]:
                    game.problem(path(file), 'section %s makes no object' % section)

        if has('переменные.ini'):
            for variable, keys in game.read_profile(path('переменные.ini')).items():
                if variable not in known:
                    game.problem(path('переменные.ini'), 'changes "%s", which is not in Переменные.txt' % variable)
                action = integer(keys.get('действие'), 1)
                if not 1 <= action <= 6:
                    game.problem(path('переменные.ini'), '"%s" has action %s, which does nothing' % (variable, action))
                value = keys.get('значение', '')
                if value.startswith('?') and value[1:-1].lower() not in known:
                    game.problem(path('переменные.ini'), '"%s" refers to %s, which is no variable' % (variable, value))

        for file in ('фон.mp3', 'звук.mp3'):
            if has(file) and not is_mp3(path(file)):
                game.problem(path(file), 'is no MP3 sound')
        for lower, entry in files.items():
            if lower not in used and lower not in FRAME_FILES:
                game.problem(os.path.join(frame, entry), 'is read by nothing')

    reached, todo = {0}, [0]
    while todo:
        for following in edges.get(todo.pop(), ()):
            if following not in reached:
                reached.add(following)
                todo.append(following)
    for i, name in enumerate(frames):
        if i not in reached:
            game.problem(frame_list, 'frame %d "%s" cannot be reached from the first frame' % (i, name))

    for sound in SOUNDS:
        if not os.path.isfile(os.path.join(folder, 'звуки', sound)):
            game.problem(os.path.join(folder, 'звуки', sound), 'is missing')
    settings = os.path.join(folder, 'Настройки.ini')
    if os.path.isfile(settings):
        game.read_profile(settings)

    size = 0
    for root, _, names in os.walk(folder):
        size += sum(os.path.getsize(os.path.join(root, name)) for name in names
                    if not os.path.islink(os.path.join(root, name)))
    if size > MAX_GAME_BYTES:
        game.problem(folder, 'holds %d bytes, more than %d' % (size, MAX_GAME_BYTES))
    return game.problems


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    problems = check(sys.argv[1])
    for problem in problems:
        print('not ok - ' + problem)
    if problems:
        sys.exit(1)
    print('ok - the game holds together')


if __name__ == '__main__':
    main()
