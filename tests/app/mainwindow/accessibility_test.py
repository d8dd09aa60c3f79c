#!/usr/bin/python3
"""Walks the accessibility tree of the running application over AT-SPI.

Run inside a D-Bus session and an X server (dbus-run-session -- xvfb-run -a ...) with the path of
morvane and the language ("ru", the default, or "en") as arguments. The program runs with settings
of its own (not a first start) under a Russian or an English locale. The menus, tool-bar buttons and
page tabs must be found by their names in that language, the scene panels by the names of their
pages, and no interactive control may be unnamed; in English no name or description in the whole
tree may have a Cyrillic letter, apart from the language menu's "Русский" and the names of the
shipped texture catalogue's pictures (data, not interface).
"""
import os
import re
import subprocess
import sys
import tempfile
import time

import pyatspi

TIMEOUT_S = 120

NAMES = {
    "ru": (["Файл", "Правка", "Вид", "Язык", "Справка"],
           ["Новый", "Открыть", "Сохранить", "Картинка", "3D-модель", "Печать", "Детали", "Смета", "Отменить", "Повторить", "Сообщество",
            "Показать всё", "Спереди", "Сверху", "Три четверти"],
           ["Основные параметры", "Конфигурация шкафа", "Редактор дверей"],
           ["Полки слева: Полок", "Полки слева: Ширина", "Полки справа: Полок", "Полки справа: Ширина"]),
    "en": (["File", "Edit", "View", "Language", "Help"],
           ["New", "Open", "Save", "Picture", "3D model", "Print", "Parts", "Estimate", "Undo", "Redo", "Community",
            "Show all", "Front", "Top", "Three-quarter"],
           ["Main parameters", "Wardrobe layout", "Door editor"],
           ["Shelves on the left: Shelves", "Shelves on the left: Width", "Shelves on the right: Shelves",
            "Shelves on the right: Width"]),
}
LOCALES = {"ru": "ru_RU.UTF-8", "en": "en_US.UTF-8"}
CYRILLIC = re.compile("[\u0400-\u04FF]")
TEXTURE_CATALOGUE = "Texture catalogue"
INTERACTIVE = {
    pyatspi.ROLE_PUSH_BUTTON, pyatspi.ROLE_TOGGLE_BUTTON, pyatspi.ROLE_CHECK_BOX, pyatspi.ROLE_RADIO_BUTTON,
    pyatspi.ROLE_MENU, pyatspi.ROLE_MENU_ITEM, pyatspi.ROLE_CHECK_MENU_ITEM, pyatspi.ROLE_RADIO_MENU_ITEM,
    pyatspi.ROLE_PAGE_TAB, pyatspi.ROLE_TEXT, pyatspi.ROLE_ENTRY, pyatspi.ROLE_COMBO_BOX, pyatspi.ROLE_SPIN_BUTTON,
    pyatspi.ROLE_SLIDER, pyatspi.ROLE_LIST, pyatspi.ROLE_LINK,
}


def find_application(pid):
    desktop = pyatspi.Registry.getDesktop(0)
    # The desktop's list of applications is cached at the first look: an application that
    # registers later (a slow start on a busy machine) is seen only once the cache is dropped.
    desktop.clear_cache()
    for app in desktop:
        try:
            if app is not None and app.get_process_id() == pid:
                return app
        except Exception:  # an application that went away while we looked
            continue
    return None


def walk(node, depth=0):
    yield node
    if depth > 40:
        return
    for i in range(node.childCount):
        child = node.getChildAtIndex(i)
        if child is not None:
            yield from walk(child, depth + 1)


def collect(app):
    nodes = []
    for node in walk(app):
        try:
            parent = node.parent
            nodes.append((node.getRole(), node.name, node.getState().contains(pyatspi.STATE_SHOWING),
                          "%s in %s \"%s\"" % (node.getRoleName(), parent.getRoleName() if parent else "-",
                                                 parent.name if parent else ""),
                          node.description or "", parent.name if parent else ""))
        except Exception:
            continue
    return nodes


def main():
    morvane = sys.argv[1]
    language = sys.argv[2] if len(sys.argv) > 2 else "ru"
    MENUS, BUTTONS, PAGES, FIELDS = NAMES[language]
    settings = tempfile.TemporaryDirectory()
    os.makedirs(os.path.join(settings.name, "Quelt Software"))
    with open(os.path.join(settings.name, "Quelt Software", "Morvane.conf"), "w") as conf:
        conf.write("[General]\nFirstRun=false\n")
    environment = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1", QT_ACCESSIBILITY="1",
                       XDG_CONFIG_HOME=settings.name, LANG=LOCALES[language], LC_ALL=LOCALES[language])
    process = subprocess.Popen([morvane], env=environment)
    try:
        deadline = time.monotonic() + TIMEOUT_S
        nodes = []
        while time.monotonic() < deadline:
            app = find_application(process.pid)
            if app is not None:
                nodes = collect(app)
                names = {name for _, name, _, _, _, _ in nodes}
                if all(n in names for n in MENUS + BUTTONS + PAGES):
                    break
            if process.poll() is not None:
                print("morvane ended early with", process.returncode)
                return 1
            time.sleep(0.2)

        failures = []
        by_role = {}
        for role, name, _, _, _, _ in nodes:
            by_role.setdefault(role, set()).add(name)
        menu_names = by_role.get(pyatspi.ROLE_MENU, set()) | by_role.get(pyatspi.ROLE_MENU_ITEM, set())
        for name in MENUS:
            if name not in menu_names:
                failures.append("menu not found: " + name)
        button_names = by_role.get(pyatspi.ROLE_PUSH_BUTTON, set()) | by_role.get(pyatspi.ROLE_TOGGLE_BUTTON, set())
        for name in BUTTONS:
            if name not in button_names:
                failures.append("tool-bar button not found: " + name)
        for name in PAGES:
            if name not in by_role.get(pyatspi.ROLE_PAGE_TAB, set()):
                failures.append("page tab not found: " + name)
            # the tab, and the scene panel named after its page
            if sum(1 for _, n, _, _, _, _ in nodes if n == name) < 2:
                failures.append("scene panel not named after its page: " + name)
        field_names = by_role.get(pyatspi.ROLE_SPIN_BUTTON, set()) | by_role.get(pyatspi.ROLE_TEXT, set())
        for name in FIELDS:
            if name not in field_names:
                failures.append("labelled field not found: " + name)
        for role, name, _, role_name, _, _ in nodes:
            if role in INTERACTIVE and not (name or "").strip():
                failures.append("unnamed control: " + role_name)
        if language == "en":
            for role, name, _, role_name, description, parent_name in nodes:
                if name == "Русский" or parent_name == TEXTURE_CATALOGUE:
                    continue
                for text in (name or "", description):
                    if CYRILLIC.search(text):
                        failures.append("Russian text in English: %s \"%s\"" % (role_name, text))
        for failure in failures:
            print("FAIL:", failure)
        print("%d accessible objects, %d failures" % (len(nodes), len(failures)))
        return 1 if failures or not nodes else 0
    finally:
        process.terminate()
        try:
            process.wait(timeout=30)
        except subprocess.TimeoutExpired:
            process.kill()
        settings.cleanup()


if __name__ == "__main__":
    sys.exit(main())
