#!/usr/bin/env python3
"""Writes the demo game's texts: the frame list, the variable names, the
settings and, for every frame, its "диалог.ini", "переменные.ini", object
files and random lists.

The game is written here once, in UTF-8, with targets named by frame; the
files come out as the player reads them: Windows-1251, CR LF line ends, and
targets as frame indexes counted from 0 in "Кадры.txt". The results are
committed, so playing the demo needs none of this; run it after changing the
story here, then `kadry check demo`.
"""
import os
import shutil
import sys

HERE = os.path.dirname(os.path.abspath(__file__))


def colour(rgb):
    """A colour as the profile files store it: 00, blue, green, red."""
    r, g, b = (int(rgb[i:i + 2], 16) for i in (1, 3, 5))
    return r | g << 8 | b << 16


# Colours shared by many frames.
INK = colour('#2a1a0a')         # message and answers on the parchment panel
INK_HOVER = colour('#c01818')   # an answer under the pointer
WHITE = colour('#ffffff')
DARK = colour('#201008')

# Variables, one per line of "Переменные.txt", in slot order.
VARIABLES = ['монеты', 'дневник', 'ключ', 'масло', 'доля']

# Actions on a variable (the "действие" of "переменные.ini").
KEEP, ADD, SUBTRACT, MULTIPLY, DIVIDE, ASSIGN = 1, 2, 3, 4, 5, 6
# Score changes (the "очки" of "диалог.ini").
PLUS, NONE, MINUS = 0, 1, 2

# The frames, in the order of "Кадры.txt". Each frame:
#   bg: background text; bgcolour: its colour; show_bg / show_dialog: 0 hides
#   msg: message; msg_to: message target (a frame name) or a random list
#   answers: up to four (text, target) pairs; a target that is a list of
#            names becomes "Рандом_Ответ N.txt"; None: no target
#   vars: {variable: (action, value)}; score: PLUS / NONE / MINUS
#   objects: in depth order, ('image', {...}) or ('label', {...}); "to" is a
#            target frame, a list of names (a random list) or missing
FRAMES = [
    dict(name='Пристань',
         bg='Тихая Гавань. Вечер. Маяк на скале не горит, а к ночи ждут корабль.',
         bgcolour=WHITE,
         msg='Лодочник: — Смотритель маяка пропал три дня назад. Без огня корабль разобьётся о скалы!',
         answers=[('Пойти в деревню', 'Площадь'), ('Осмотреть сети на берегу', 'Сети')],
         vars={'монеты': (ASSIGN, '10'), 'дневник': (ASSIGN, 'Пристань.'),
               'ключ': (ASSIGN, 'нет'), 'масло': (ASSIGN, 'нет'), 'доля': (ASSIGN, '')},
         score=NONE),
    dict(name='Сети',
         bg='Берег. Сети сушатся на кольях.',
         bgcolour=DARK,
         # No target: a click on the message goes on to the next frame.
         msg='В сетях запутался чей-то кошелёк, а в нём шесть монет. Теперь у вас ?монеты?. Дальше — в деревню.',
         answers=[('Вернуться на пристань', 'Пристань')],
         vars={'монеты': (ADD, '6'), 'дневник': (ADD, ' Нашёл кошелёк в сетях.')},
         score=PLUS),
    dict(name='Площадь',
         bg='Площадь Тихой Гавани. В кошельке: ?монеты? мон.',
         bgcolour=DARK,
         msg='Дома стоят тёмные, светится только трактир. Куда пойти?',
         answers=[('Зайти в трактир', 'Трактир'), ('Заглянуть в лавку', 'Лавка'),
                  ('Посмотреть карту', 'Карта'), ('Тропой к маяку', 'Тропа')],
         objects=[('image', dict(x=560, y=250, w=150, h=150, to=['Колодец'])),
                  ('label', dict(x=70, y=306, text='Доска объявлений', name='Arial', height=-20,
                                 color=colour('#f8f0d0'), bold=1, to='Объявление')),
                  ('image', dict(x=190, y=290, w=72, h=60, to='Кот'))]),
    dict(name='Объявление',
         bg='«Пропал смотритель маяка Игнат. Нашедшему — награда. Староста.»',
         bgcolour=WHITE,
         msg='Бумага отсырела, но буквы ещё можно разобрать.',
         msg_to='Площадь',
         answers=[('Вернуться на площадь', 'Площадь')],
         vars={'дневник': (ADD, ' Прочёл объявление.')},
         score=PLUS),
    dict(name='Кот',
         bg='Рыжий кот важно смотрит на вас.',
         bgcolour=DARK,
         msg='Кот спрыгивает с доски и бежит к колодцу, оглядываясь: мол, иди за мной.',
         answers=[('Пойти за котом', 'Колодец'), ('Вернуться на площадь', 'Площадь')]),
    dict(name='Колодец',
         bg='Старый колодец. На дне что-то блестит.',
         bgcolour=WHITE,
         msg='Вы вытягиваете ведро, а в нём — тяжёлый ключ с надписью «Маяк»!',
         answers=[('Вернуться на площадь', 'Площадь')],
         vars={'ключ': (ASSIGN, 'есть'), 'дневник': (ADD, ' Достал ключ из колодца.')},
         score=PLUS),
    dict(name='Трактир',
         bg='Трактир «Якорь». Пахнет ухой и дымом.',
         bgcolour=WHITE,
         msg='Трактирщик: — Масло для маяка продают в лавке. А у тебя ?монеты? монет. Сыграем в кости?',
         answers=[('Сыграть в кости', ['Выигрыш', 'Проигрыш']), ('Спросить о смотрителе', 'Слухи'),
                  ('Уйти на площадь', 'Площадь')],
         vars={'монеты': (KEEP, '')},
         # The price list on the wall: it lights up under the pointer, a press does nothing.
         objects=[('label', dict(x=520, y=150, text='Уха — 2 монеты', name='Times New Roman', height=-22,
                                 color=colour('#f0f0f0'), italic=1))]),
    dict(name='Выигрыш',
         bg='Шесть и шесть!',
         bgcolour=DARK,
         msg='Трактирщик, ворча, удваивает ваши монеты. Теперь у вас ?монеты?.',
         msg_to='Трактир',
         answers=[('Вернуться к стойке', 'Трактир')],
         vars={'монеты': (MULTIPLY, '2'), 'дневник': (ADD, ' Выиграл в кости.')},
         score=PLUS),
    dict(name='Проигрыш',
         bg='Один и два.',
         bgcolour=WHITE,
         msg='Вы проиграли три монеты. Осталось ?монеты?.',
         msg_to='Трактир',
         answers=[('Вернуться к стойке', 'Трактир')],
         vars={'монеты': (SUBTRACT, '3'), 'дневник': (ADD, ' Проиграл в кости.')},
         score=MINUS),
    dict(name='Слухи',
         bg='Трактирщик понижает голос.',
         bgcolour=WHITE,
         msg='— Игнат что-то искал в старом колодце, потом ушёл на маяк и пропал. А ключ был только у него.',
         answers=[('Вернуться к стойке', 'Трактир'), ('Выйти на площадь', 'Площадь')]),
    dict(name='Лавка',
         bg='Лавка. На полках верёвки, свечи и фляги.',
         bgcolour=WHITE,
         msg='Лавочница: — Масло для лампы маяка? Фляга стоит четыре монеты. У тебя ?монеты?.',
         answers=[('Купить масло за 4 монеты', 'Покупка'), ('Уйти на площадь', 'Площадь')]),
    dict(name='Покупка',
         bg='Фляга тяжёлая, масло плещется.',
         bgcolour=DARK,
         msg='Вы покупаете флягу масла. В кошельке осталось ?монеты? мон.',
         msg_to='Площадь',
         answers=[('На площадь', 'Площадь')],
         vars={'монеты': (SUBTRACT, '4'), 'масло': (ASSIGN, 'фляга'), 'дневник': (ADD, ' Купил масло.')}),
    dict(name='Карта',
         bg='Карта Тихой Гавани. Куда пойдёте?',
         bgcolour=DARK,
         show_dialog=0,
         # With the dialogue panel hidden, the places on the map are the way on.
         text=colour('#3a2a10'), hover=colour('#d02020'),
         objects=[('image', dict(x=660, y=60, w=110, h=110)),
                  ('label', dict(x=120, y=420, text='Пристань', name='Times New Roman', height=-24,
                                 color=colour('#3a2a10'), bold=1, to='Пристань')),
                  ('label', dict(x=300, y=250, text='Площадь', name='Times New Roman', height=-24,
                                 color=colour('#3a2a10'), bold=1, to='Площадь')),
                  ('label', dict(x=600, y=300, text='Маяк', name='Times New Roman', height=-24,
                                 color=colour('#3a2a10'), bold=1, to='Тропа')),
                  ('label', dict(x=80, y=140, text='Куда глаза глядят', name='Times New Roman', height=-22,
                                 color=colour('#3a2a10'), italic=1, underline=1,
                                 to=['Пристань', 'Трактир', 'Лавка', 'Колодец']))]),
    dict(name='Тропа',
         bg='Тропа к маяку вьётся по скале.',
         bgcolour=WHITE,
         msg='Ветер усиливается. Вы поднимаетесь всё выше и выше...',
         msg_to=['Туман', 'Звёзды'],
         answers=[('Вернуться в деревню', 'Площадь')]),
    dict(name='Туман',
         bg='Туман.',
         bgcolour=DARK,
         msg='С моря ползёт туман. Вы идёте на ощупь и едва не срываетесь с обрыва.',
         msg_to='Маяк',
         answers=[('Идти дальше', 'Маяк')],
         score=MINUS),
    dict(name='Звёзды',
         bg='Ясная ночь.',
         bgcolour=WHITE,
         msg='Туман рассеялся, над морем горят звёзды. Маяк уже близко.',
         msg_to='Маяк',
         answers=[('Идти дальше', 'Маяк')],
         score=PLUS),
    dict(name='Маяк',
         bg='Маяк. Дверь заперта, окна темны.',
         bgcolour=WHITE,
         msg='На двери тяжёлый замок.',
         answers=[('Открыть дверь (ключ: ?ключ?)', 'Темнота'), ('Вернуться в деревню', 'Площадь')]),
    dict(name='Темнота',
         # No picture: the view is blanked in the colour of the frame before.
         show_bg=0,
         bg='Темно, хоть глаз выколи. Где-то наверху стонет человек.',
         bgcolour=colour('#d8d8d8'),
         msg='Вы нащупываете перила винтовой лестницы.',
         answers=[('Подниматься на ощупь', 'Лестница')]),
    dict(name='Лестница',
         bg='Сто двадцать ступеней.',
         bgcolour=WHITE,
         # No target and no answers: the message leads on to the next frame.
         msg='Вы поднимаетесь всё выше. Наверху мерцает слабый свет. (Нажмите, чтобы идти дальше.)'),
    dict(name='Фонарная',
         bg='Фонарная комната. Огромная линза и пустая лампа.',
         bgcolour=DARK,
         msg='Смотритель Игнат: — Я сломал ногу... Лампа пуста! У тебя есть масло?',
         answers=[('Залить масло (у вас: ?масло?)', 'Огонь'), ('Сбегать в лавку', 'Лавка')],
         # The keeper's share of your coins: half of them, at the reward.
         vars={'доля': (ASSIGN, '?монеты?')}),
    dict(name='Огонь',
         bg='Огонь!',
         bgcolour=DARK,
         msg='Фитиль вспыхивает, линза ловит пламя, и луч маяка бежит по волнам.',
         msg_to='Корабль',
         answers=[('Смотреть на море', 'Корабль')],
         vars={'дневник': (ADD, ' Зажёг маяк.')},
         score=PLUS),
    dict(name='Корабль',
         bg='Полночь.',
         bgcolour=WHITE,
         msg='Из тумана выходит корабль. Увидев огонь, он поворачивает и обходит скалы.',
         score=PLUS),
    dict(name='Награда',
         bg='Утро. Староста жмёт вам руку.',
         bgcolour=DARK,
         msg='Вы делите монеты с Игнатом поровну, по ?доля? каждому: ему нужно лечиться.',
         msg_to='Рассвет',
         vars={'доля': (DIVIDE, '2'), 'дневник': (ADD, ' Помог смотрителю.')},
         score=PLUS),
    dict(name='Рассвет',
         bg='Рассвет. Ваш путь: ?дневник?',
         bgcolour=colour('#301030'),
         # The last frame: the message has no target, so a click on it tells
         # that the frames are over.
         msg='Корабль спасён, маяк горит. Конец истории.',
         score=PLUS),
]

# Frames with music of their own ("фон.mp3") and with a sound ("звук.mp3");
# demo/make_sounds.sh makes them.
MUSIC = ['Пристань', 'Трактир', 'Тропа', 'Фонарная', 'Рассвет']
SOUNDS = ['Сети', 'Колодец', 'Выигрыш', 'Проигрыш', 'Покупка', 'Туман', 'Темнота', 'Огонь']

SETTINGS = {
    'вывод': {'очкитекст': 'Удача:', 'очкицвет': colour('#ffd040'), 'выводочки': 1, 'выводочки1': 1},
    'цвет': {'цвет фона': 0},
}

# A frame's dialogue-panel and scene colours, unless the frame gives its own.
DIALOG_COLOURS = dict(text=INK, hover=INK_HOVER, scene=0)


def write_lines(path, lines):
    with open(path, 'wb') as out:
        out.write(''.join(line + '\r\n' for line in lines).encode('cp1251'))


def profile_value(value):
    """A value as a profile file keeps it: blanks at its ends would be
    dropped when it is read, unless it stands in quotation marks."""
    value = str(value)
    return '"%s"' % value if value != value.strip() else value


def write_profile(path, sections):
    lines = []
    for section, keys in sections.items():
        lines.append('[%s]' % section)
        lines.extend('%s=%s' % (key, profile_value(value)) for key, value in keys.items())
    write_lines(path, lines)


def main():
    names = [frame['name'] for frame in FRAMES]
    index = {name: i for i, name in enumerate(names)}
    assert len(index) == len(names), 'two frames of one name'

    def target(name):
        return index[name]

    write_lines(os.path.join(HERE, 'Кадры.txt'), names)
    write_lines(os.path.join(HERE, 'Переменные.txt'), VARIABLES)
    write_profile(os.path.join(HERE, 'Настройки.ini'), SETTINGS)

    frames_dir = os.path.join(HERE, 'Кадры')
    for frame in FRAMES:
        folder = os.path.join(frames_dir, frame['name'])
        os.makedirs(folder, exist_ok=True)
        # Only the files written here are replaced; pictures and sounds stay.
        for old in os.listdir(folder):
            if old.endswith('.ini') or old.startswith('Рандом_'):
                os.remove(os.path.join(folder, old))

        answers = frame.get('answers', [])
        dialog = {'диалог': frame.get('msg', '')}
        actions = {}
        for number, (text, to) in enumerate(answers, 1):
            dialog['ответ%d' % number] = text
            if isinstance(to, list):
                write_lines(os.path.join(folder, 'Рандом_Ответ %d.txt' % number), to)
            elif to is not None:
                actions['ответ%d' % number] = target(to)
        to = frame.get('msg_to')
        if isinstance(to, list):
            write_lines(os.path.join(folder, 'Рандом_Диалог.txt'), to)
        elif to is not None:
            actions['диалог'] = target(to)
        actions['очки'] = frame.get('score', NONE)
        write_profile(os.path.join(folder, 'диалог.ini'), {
            'фон': {'показывать': frame.get('show_bg', 1), 'текст': frame['bg']},
            'диалог': {'показывать': frame.get('show_dialog', 1), **dialog},
            'действия': actions,
            'цвет': {'текст': frame.get('text', DIALOG_COLOURS['text']),
                     'выделение': frame.get('hover', DIALOG_COLOURS['hover']),
                     'текст фона': frame['bgcolour'],
                     'цвет фона': frame.get('scene', DIALOG_COLOURS['scene'])},
        })

        if frame.get('vars'):
            write_profile(os.path.join(folder, 'переменные.ini'), {
                name: {'значение': value, 'действие': action}
                for name, (action, value) in frame['vars'].items()})

        objects = frame.get('objects', [])
        if objects:
            write_profile(os.path.join(folder, 'Глубина объектов.ini'),
                          {'Глубина объектов': {str(k): kind for k, (kind, _) in enumerate(objects, 1)}})
        images, labels = {}, {}
        for kind, props in objects:
            number = len(images) if kind == 'image' else len(labels)
            keys = {'актив': 1, 'x': props['x'], 'y': props['y'], 'w': props.get('w', 0), 'h': props.get('h', 0)}
            if kind == 'label':
                keys.update({'текст': props['text'], 'size': 12, 'color': props['color'],
                             'height': props['height'], 'pitch': 0, 'name': props['name'],
                             'pixelsperinch': 204, 'style1': props.get('bold', 0),
                             'style2': props.get('italic', 0), 'style3': props.get('underline', 0),
                             'style4': 0})
            to = props.get('to')
            random_name = 'Рандом_%s %d.txt' % ('Изображение' if kind == 'image' else 'Текст', number)
            if isinstance(to, list):
                write_lines(os.path.join(folder, random_name), to)
            elif to is not None:
                keys['действие'] = target(to)
            (images if kind == 'image' else labels)[str(number)] = keys
        if images:
            write_profile(os.path.join(folder, 'Графические_объекты.ini'), images)
        if labels:
            write_profile(os.path.join(folder, 'Текстовые_объекты.ini'), labels)

    # Frame folders that the story no longer names.
    for old in os.listdir(frames_dir):
        if old not in index:
            shutil.rmtree(os.path.join(frames_dir, old))


if __name__ == '__main__':
    sys.exit(main())
