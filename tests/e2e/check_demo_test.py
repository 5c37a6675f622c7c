#!/usr/bin/env python3
"""Shows that check_demo.py finds the faults it is there for: each case breaks
a copy of the game in one way and expects the checker to report it, and the
unbroken copy must pass.

Usage: check_demo_test.py <game folder>
"""
import os
import shutil
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import check_demo  # noqa: E402


def edit(folder, file, old, new):
    """Replaces a text in a Windows-1251 file of the game."""
    path = os.path.join(folder, file)
    text = open(path, 'rb').read().decode('cp1251')
    assert old in text, '%s does not hold %r' % (file, old)
    open(path, 'wb').write(text.replace(old, new, 1).encode('cp1251'))


def write(folder, file, text, encoding='cp1251'):
    open(os.path.join(folder, file), 'wb').write(text.encode(encoding))


def remove(folder, file):
    path = os.path.join(folder, file)
    shutil.rmtree(path) if os.path.isdir(path) else os.remove(path)


def lf_line_ends(folder, file):
    path = os.path.join(folder, file)
    data = open(path, 'rb').read()
    open(path, 'wb').write(data.replace(b'\r\n', b'\n'))


def utf8(folder, file):
    path = os.path.join(folder, file)
    data = open(path, 'rb').read()
    open(path, 'wb').write(data.decode('cp1251').encode('utf-8'))


# (what is broken, a text the report must hold, how to break it)
CASES = [
    ('a frame folder is missing', 'is missing (line 2',
     lambda g: remove(g, 'Кадры/Сети')),
    ('an answer goes beyond the frame list', 'answer 1 goes to',
     lambda g: edit(g, 'Кадры/Пристань/диалог.ini', '[действия]\r\nответ1=2', '[действия]\r\nответ1=24')),
    ('a message target is negative', 'the message goes to',
     lambda g: edit(g, 'Кадры/Объявление/диалог.ini', '[действия]\r\n', '[действия]\r\nдиалог=-3\r\n')),
    ('a random answer list names no frame', 'not a frame of the list',
     lambda g: write(g, 'Кадры/Трактир/Рандом_Ответ 1.txt', 'Выигрыш\r\nПобеда\r\n')),
    ('a random list is empty', 'is empty',
     lambda g: write(g, 'Кадры/Тропа/Рандом_Диалог.txt', '')),
    ('a random list beside a fixed target', 'is never read',
     lambda g: write(g, 'Кадры/Пристань/Рандом_Ответ 1.txt', 'Сети\r\n')),
    ('a random list of no answer', 'is read by nothing',
     lambda g: write(g, 'Кадры/Пристань/Рандом_Ответ5.txt', 'Сети\r\n')),
    ('an active graphic object has no picture', 'Изображение_0.jpg: is missing',
     lambda g: remove(g, 'Кадры/Площадь/Изображение_0.jpg')),
    ('a text object of the depth list is inactive', 'is not active',
     lambda g: edit(g, 'Кадры/Площадь/Текстовые_объекты.ini', 'актив=1', 'актив=0')),
    ('an object section that nothing creates', 'makes no object',
     lambda g: edit(g, 'Кадры/Карта/Глубина объектов.ini', '5=label\r\n', '')),
    ('a depth entry of an unknown kind', 'neither image nor label',
     lambda g: edit(g, 'Кадры/Площадь/Глубина объектов.ini', '3=image', '3=Image')),
    ('a frame that nothing reaches', '"Кот" cannot be reached',
     lambda g: edit(g, 'Кадры/Площадь/Графические_объекты.ini', 'действие=4\r\n', '')),
    ('a background picture is missing', 'фон.jpg: is missing',
     lambda g: remove(g, 'Кадры/Маяк/фон.jpg')),
    ('a dialogue panel picture is missing', 'диалог.jpg: is missing',
     lambda g: remove(g, 'Кадры/Рассвет/диалог.jpg')),
    ('the frame list has LF line ends', 'line ends other than CR LF',
     lambda g: lf_line_ends(g, 'Кадры.txt')),
    ('the variable names are in UTF-8', 'is UTF-8',
     lambda g: utf8(g, 'Переменные.txt')),
    ('a placeholder names no variable', 'no such variable',
     lambda g: edit(g, 'Кадры/Площадь/диалог.ini', '?монеты?', '?деньги?')),
    ('a variable action that does nothing', 'does nothing',
     lambda g: edit(g, 'Кадры/Сети/переменные.ini', 'действие=2', 'действие=7')),
    ('a frame changes an unknown variable', 'not in Переменные.txt',
     lambda g: edit(g, 'Кадры/Сети/переменные.ini', '[монеты]', '[деньги]')),
    ('a frame sound is no MP3', 'is no MP3 sound',
     lambda g: write(g, 'Кадры/Сети/звук.mp3', 'RIFF')),
    ('a menu sound is missing', 'is missing',
     lambda g: remove(g, 'звуки/нажатие меню.mp3')),
]


def copy(source, target):
    shutil.copytree(source, target, symlinks=True,
                    ignore=shutil.ignore_patterns('*.exe', 'kadry', 'игра.ini'))


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    failures = 0
    with tempfile.TemporaryDirectory() as work:
        whole = os.path.join(work, 'whole')
        copy(sys.argv[1], whole)
        problems = check_demo.check(whole)
        if problems:
            failures += 1
            print('not ok - the game as it is: %s' % problems)
        else:
            print('ok - the game as it is passes')
        for number, (what, expected, breaks) in enumerate(CASES):
            game = os.path.join(work, str(number))
            copy(whole, game)
            breaks(game)
            problems = check_demo.check(game)
            if any(expected in problem for problem in problems):
                print('ok - found: %s' % what)
            else:
                failures += 1
                print('not ok - not found: %s (expected "%s" among %s)' % (what, expected, problems))
    sys.exit(1 if failures else 0)


if __name__ == '__main__':
    main()
