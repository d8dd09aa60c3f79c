<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US" sourcelanguage="ru_RU">
<context>
    <name>AboutDialog</name>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Версия</source>
        <translation>Version</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Сайт программы</source>
        <translation>Program website</translation>
    </message>
    <message>
        <source>Техническая поддержка</source>
        <translation>Technical support</translation>
    </message>
</context>
<context>
    <name>CappedDownload</name>
    <message>
        <source>no answer in time</source>
        <translation>no answer in time</translation>
    </message>
    <message>
        <source>address not allowed</source>
        <translation>address not allowed</translation>
    </message>
    <message>
        <source>redirect to an address not allowed</source>
        <translation>redirect to an address not allowed</translation>
    </message>
    <message>
        <source>more than %1 bytes</source>
        <translation>more than %1 bytes</translation>
    </message>
    <message>
        <source>HTTP status %1</source>
        <translation>HTTP status %1</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Morvane: шкафы-купе. Без аргументов открывает окно программы.</source>
        <translation>Morvane: sliding-door wardrobes. Without arguments it opens the program window.</translation>
    </message>
    <message>
        <source>Сохранить изображение проекта (PNG, JPG или BMP по расширению).</source>
        <translation>Save a picture of the project (PNG, JPG or BMP by the extension).</translation>
    </message>
    <message>
        <source>Экспортировать проект в COLLADA (.dae).</source>
        <translation>Export the project to COLLADA (.dae).</translation>
    </message>
    <message>
        <source>Сохранить список деталей в CSV (все столбцы, запятая, десятичная точка, мм).</source>
        <translation>Save the cut list as CSV (all columns, comma, decimal point, mm).</translation>
    </message>
    <message>
        <source>Экспортировать проект в glTF (.glb).</source>
        <translation>Export the project to glTF (.glb).</translation>
    </message>
    <message>
        <source>Размер изображения, по умолчанию 1920x1080.</source>
        <translation>Picture size, 1920x1080 by default.</translation>
    </message>
    <message>
        <source>ШxВ</source>
        <translation>WxH</translation>
    </message>
    <message>
        <source>Вид: 0 каркас, 1 эскиз, 2 прозрачный эскиз, 3 материалы (по умолчанию).</source>
        <translation>View: 0 wire frame, 1 sketch, 2 translucent sketch, 3 materials (the default).</translation>
    </message>
    <message>
        <source>Показать двери.</source>
        <translation>Show the doors.</translation>
    </message>
    <message>
        <source>Показать размеры в мм, см или дюймах.</source>
        <translation>Show dimensions in mm, cm or inches.</translation>
    </message>
    <message>
        <source>проект</source>
        <translation>project</translation>
    </message>
    <message>
        <source>Файл проекта (.wprj).</source>
        <translation>The project file (.wprj).</translation>
    </message>
    <message>
        <source>результат</source>
        <translation>result</translation>
    </message>
    <message>
        <source>Показать эту справку.</source>
        <translation>Show this help.</translation>
    </message>
    <message>
        <source>Показать версию.</source>
        <translation>Show the version.</translation>
    </message>
    <message>
        <source>[параметры]</source>
        <translation>[options]</translation>
    </message>
    <message>
        <source>Использование:</source>
        <translation>Usage:</translation>
    </message>
    <message>
        <source>Параметры:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>Аргументы:</source>
        <translation>Arguments:</translation>
    </message>
    <message>
        <source>нужны два файла: проект и результат</source>
        <translation>two files are needed: the project and the result</translation>
    </message>
    <message>
        <source>размер «%1»: нужно ШxВ, от 1 до %2 точек</source>
        <translation>size &quot;%1&quot;: WxH is needed, 1 to %2 pixels</translation>
    </message>
    <message>
        <source>вид «%1»: нужно число от 0 до 3</source>
        <translation>view &quot;%1&quot;: a number from 0 to 3 is needed</translation>
    </message>
    <message>
        <source>размеры «%1»: нужно mm, cm или in</source>
        <translation>dimensions &quot;%1&quot;: mm, cm or in is needed</translation>
    </message>
    <message>
        <source>--size, --view-mode, --doors и --dimensions относятся только к --render</source>
        <translation>--size, --view-mode, --doors and --dimensions apply to --render only</translation>
    </message>
    <message>
        <source>нет файла проекта %1%2</source>
        <translation>no project file %1%2</translation>
    </message>
    <message>
        <source>не удалось записать %1: %2</source>
        <translation>could not write %1: %2</translation>
    </message>
    <message>
        <source>движок не создал проект</source>
        <translation>the engine did not create a project</translation>
    </message>
    <message>
        <source>не удалось открыть проект %1</source>
        <translation>could not open the project %1</translation>
    </message>
    <message>
        <source>не удалось экспортировать проект в %1</source>
        <translation>could not export the project to %1</translation>
    </message>
    <message>
        <source>не удалось записать список деталей %1: %2</source>
        <translation>could not write the cut list %1: %2</translation>
    </message>
    <message>
        <source>не удалось сохранить изображение %1</source>
        <translation>could not save the picture %1</translation>
    </message>
    <message>
        <source>Сохранить детали с присадкой в DXF, по файлу на деталь, и manifest.csv в папку.</source>
        <translation>Save the parts with drilling as DXF, one file per part, and manifest.csv to a folder.</translation>
    </message>
    <message>
        <source>Сохранить чертежи в PDF (A4, альбомная).</source>
        <translation>Save the drawings as PDF (A4, landscape).</translation>
    </message>
    <message>
        <source>Сохранить смету для заказчика: PDF (A4) или CSV строк по расширению.</source>
        <translation>Save the customer estimate: PDF (A4) or CSV of the lines, by the extension.</translation>
    </message>
    <message>
        <source>Прайс-лист для --quote (по умолчанию свой или прилагаемый пример).</source>
        <translation>Price list for --quote (by default your own or the bundled sample).</translation>
    </message>
    <message>
        <source>файл</source>
        <translation>file</translation>
    </message>
    <message>
        <source>Сохранить раскрой листов: PDF (лист на страницу, A4) или CSV размещений.</source>
        <translation>Save the sheet layout: PDF (one sheet per page, A4) or CSV of the placements.</translation>
    </message>
    <message>
        <source>Файл изображения, .dae, .glb, .csv, .pdf или папка DXF.</source>
        <translation>The picture, .dae, .glb, .csv or .pdf file, or the DXF folder.</translation>
    </message>
    <message>
        <source>раскрой сохраняется в .pdf или .csv</source>
        <translation>the sheet layout is saved to .pdf or .csv</translation>
    </message>
    <message>
        <source>--prices относится только к --quote</source>
        <translation>--prices applies to --quote only</translation>
    </message>
    <message>
        <source>смета пишется в файл .pdf или .csv, а не «%1»</source>
        <translation>the estimate is written to a .pdf or .csv file, not &quot;%1&quot;</translation>
    </message>
    <message>
        <source>не удалось записать смету %1: %2</source>
        <translation>could not write the estimate %1: %2</translation>
    </message>
    <message>
        <source>не удалось записать DXF в %1: %2</source>
        <translation>could not write DXF to %1: %2</translation>
    </message>
    <message>
        <source>не удалось записать чертежи %1: %2</source>
        <translation>could not write the drawings %1: %2</translation>
    </message>
    <message>
        <source>в проекте нет панелей для раскроя</source>
        <translation>the project has no panels to lay out</translation>
    </message>
    <message>
        <source>не удалось записать раскрой %1: %2</source>
        <translation>could not write the sheet layout %1: %2</translation>
    </message>
    <message>
        <source>нет изображения шкафа</source>
        <translation>no picture of the wardrobe</translation>
    </message>
    <message>
        <source>Сохранить лист заказа дверей-купе: PDF (A4) или CSV по расширению.</source>
        <translation>Save the sliding doors&apos; order sheet: PDF (A4) or CSV by the extension.</translation>
    </message>
    <message>
        <source>укажите одну команду: --render, --export-collada, --export-gltf, --cut-list, --sheet-layout, --dxf, --drawings, --quote или --doors-sheet (см. --help)</source>
        <translation>give one command: --render, --export-collada, --export-gltf, --cut-list, --sheet-layout, --dxf, --drawings, --quote or --doors-sheet (see --help)</translation>
    </message>
    <message>
        <source>лист дверей-купе сохраняется в .pdf или .csv</source>
        <translation>the sliding doors&apos; sheet is saved to .pdf or .csv</translation>
    </message>
    <message>
        <source>в проекте нет дверей-купе</source>
        <translation>the project has no sliding doors</translation>
    </message>
    <message>
        <source>Двери-купе: %1</source>
        <translation>Sliding doors: %1</translation>
    </message>
    <message>
        <source>не удалось записать лист дверей-купе %1: %2</source>
        <translation>could not write the sliding doors&apos; sheet %1: %2</translation>
    </message>
</context>
<context>
    <name>CustomerInfo</name>
    <message>
        <source>файл больше %1 байт</source>
        <translation>the file is larger than %1 bytes</translation>
    </message>
    <message>
        <source>это не данные заказчика (%1)</source>
        <translation>these are not customer details (%1)</translation>
    </message>
    <message>
        <source>проект не сохранён в файл</source>
        <translation>the project is not saved to a file</translation>
    </message>
    <message>
        <source>%1: не удалось удалить</source>
        <translation>%1: could not delete</translation>
    </message>
</context>
<context>
    <name>CutList</name>
    <message>
        <source>Крыша</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Дно</source>
        <translation>Bottom</translation>
    </message>
    <message>
        <source>Боковина</source>
        <translation>Side panel</translation>
    </message>
    <message>
        <source>Полка</source>
        <translation>Shelf</translation>
    </message>
    <message>
        <source>Перегородка</source>
        <translation>Partition</translation>
    </message>
    <message>
        <source>Полка левой секции</source>
        <translation>Shelf of the left section</translation>
    </message>
    <message>
        <source>Полка правой секции</source>
        <translation>Shelf of the right section</translation>
    </message>
    <message>
        <source>Дверь-купе</source>
        <translation>Sliding door</translation>
    </message>
    <message>
        <source>Задняя стенка</source>
        <translation>Back wall</translation>
    </message>
    <message>
        <source>Задняя стенка левой секции</source>
        <translation>Back wall of the left section</translation>
    </message>
    <message>
        <source>Задняя стенка правой секции</source>
        <translation>Back wall of the right section</translation>
    </message>
    <message>
        <source>Деталь</source>
        <translation>Part</translation>
    </message>
    <message>
        <source>Фасад ящика</source>
        <translation>Drawer front</translation>
    </message>
    <message>
        <source>Боковина ящика</source>
        <translation>Drawer side</translation>
    </message>
    <message>
        <source>Задняя стенка ящика</source>
        <translation>Drawer back</translation>
    </message>
    <message>
        <source>Дно ящика</source>
        <translation>Drawer bottom</translation>
    </message>
    <message>
        <source>Штанга</source>
        <translation>Rod</translation>
    </message>
    <message>
        <source>Штанга вертикальная</source>
        <translation>Vertical rod</translation>
    </message>
    <message>
        <source>Выдвижная вешалка</source>
        <translation>Pull-out hanger</translation>
    </message>
    <message>
        <source>Обувница</source>
        <translation>Shoe rack</translation>
    </message>
    <message>
        <source>Ящик</source>
        <translation>Drawer</translation>
    </message>
    <message>
        <source>Двери-купе</source>
        <translation>Sliding doors</translation>
    </message>
    <message>
        <source>Направляющая верхняя</source>
        <translation>Top track</translation>
    </message>
    <message>
        <source>Направляющая нижняя</source>
        <translation>Bottom track</translation>
    </message>
    <message>
        <source>Одна обувница вмещает %1 пары обуви.</source>
        <translation>One shoe rack holds %1 pairs of shoes.</translation>
    </message>
    <message>
        <source>цвет #%1</source>
        <translation>colour #%1</translation>
    </message>
    <message>
        <source>Зеркало серебристое</source>
        <translation>Silver mirror</translation>
    </message>
    <message>
        <source>Зеркало бронзовое</source>
        <translation>Bronze mirror</translation>
    </message>
    <message>
        <source>Зеркало графитовое</source>
        <translation>Graphite mirror</translation>
    </message>
    <message>
        <source>Стекло прозрачное</source>
        <translation>Clear glass</translation>
    </message>
    <message>
        <source>Стекло матовое</source>
        <translation>Frosted glass</translation>
    </message>
    <message>
        <source>Стекло окрашенное</source>
        <translation>Back-painted glass</translation>
    </message>
    <message>
        <source>Заполнение двери-купе</source>
        <translation>Sliding door infill</translation>
    </message>
</context>
<context>
    <name>CutListCsv</name>
    <message>
        <source>Все столбцы</source>
        <translation>All columns</translation>
    </message>
    <message>
        <source>Для программы раскроя (Length, Width, Qty...)</source>
        <translation>For a cutting program (Length, Width, Qty...)</translation>
    </message>
    <message>
        <source>С кромками (Top band, Left band...)</source>
        <translation>With bands (Top band, Left band...)</translation>
    </message>
</context>
<context>
    <name>CutListDialog</name>
    <message>
        <source>Список деталей</source>
        <translation>Cut list</translation>
    </message>
    <message>
        <source>Панели</source>
        <translation>Panels</translation>
    </message>
    <message>
        <source>Фурнитура</source>
        <translation>Fittings</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>№</source>
        <translation>No.</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Длина</source>
        <translation>Length</translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation>Width</translation>
    </message>
    <message>
        <source>Толщина</source>
        <translation>Thickness</translation>
    </message>
    <message>
        <source>Кол-во</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Материал</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Текстура</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Кромка сверху</source>
        <translation>Band top</translation>
    </message>
    <message>
        <source>Кромка слева</source>
        <translation>Band left</translation>
    </message>
    <message>
        <source>Кромка снизу</source>
        <translation>Band bottom</translation>
    </message>
    <message>
        <source>Кромка справа</source>
        <translation>Band right</translation>
    </message>
    <message>
        <source>В распил</source>
        <translation>Cutting size</translation>
    </message>
    <message>
        <source>Длина, мм</source>
        <translation>Length, mm</translation>
    </message>
    <message>
        <source>Размер, мм</source>
        <translation>Size, mm</translation>
    </message>
    <message>
        <source> мм</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Кромка передняя:</source>
        <translation>Front edge band:</translation>
    </message>
    <message>
        <source>Кромка задняя:</source>
        <translation>Rear edge band:</translation>
    </message>
    <message>
        <source>Запятая</source>
        <translation>Comma</translation>
    </message>
    <message>
        <source>Точка с запятой</source>
        <translation>Semicolon</translation>
    </message>
    <message>
        <source>Табуляция</source>
        <translation>Tab</translation>
    </message>
    <message>
        <source>Десятичная точка</source>
        <translation>Decimal point</translation>
    </message>
    <message>
        <source>Десятичная запятая</source>
        <translation>Decimal comma</translation>
    </message>
    <message>
        <source>Миллиметры</source>
        <translation>Millimetres</translation>
    </message>
    <message>
        <source>Дюймы</source>
        <translation>Inches</translation>
    </message>
    <message>
        <source>Сохранить CSV...</source>
        <translation>Save CSV...</translation>
    </message>
    <message>
        <source>CSV:</source>
        <translation>CSV:</translation>
    </message>
    <message>
        <source>Печать списка...</source>
        <translation>Print the list...</translation>
    </message>
    <message>
        <source>Печать этикеток...</source>
        <translation>Print the labels...</translation>
    </message>
    <message>
        <source>Список в PDF...</source>
        <translation>List to PDF...</translation>
    </message>
    <message>
        <source>Этикетки в PDF...</source>
        <translation>Labels to PDF...</translation>
    </message>
    <message>
        <source>Бумага:</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Плита %1, %2 мм: %3 м²</source>
        <translation>Board %1, %2 mm: %3 m²</translation>
    </message>
    <message>
        <source>Кромка %1 мм: %2 м</source>
        <translation>Edge band %1 mm: %2 m</translation>
    </message>
    <message>
        <source>Штанги для вешалок: %1 м; полки: %2 м²; обувь: %3 пар; ящиков: %4</source>
        <translation>Hanging rods: %1 m; shelves: %2 m²; shoes: %3 pairs; drawers: %4</translation>
    </message>
    <message>
        <source>Список деталей: %1</source>
        <translation>Cut list: %1</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1</source>
        <translation>Could not write the file %1</translation>
    </message>
    <message>
        <source>Файлы CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Этикетки деталей</source>
        <translation>Part labels</translation>
    </message>
    <message>
        <source>Файлы PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Отправлено на печать</source>
        <translation>Sent to the printer</translation>
    </message>
    <message>
        <source>Не удалось напечатать</source>
        <translation>Printing failed</translation>
    </message>
    <message>
        <source>Присадка и DXF...</source>
        <translation>Drilling and DXF...</translation>
    </message>
    <message>
        <source>Раскрой...</source>
        <translation>Sheet layout...</translation>
    </message>
    <message>
        <source>Листы:</source>
        <translation>Sheets:</translation>
    </message>
    <message>
        <source>Листов %1: %2</source>
        <translation>Sheets of %1: %2</translation>
    </message>
    <message>
        <source>Двери-купе...</source>
        <translation>Sliding doors...</translation>
    </message>
    <message>
        <source>%1: %2 м², %3 шт.</source>
        <translation>%1: %2 m², %3 pcs.</translation>
    </message>
</context>
<context>
    <name>CutListLabels</name>
    <message>
        <source>%1 × %2 × %3 мм</source>
        <translation>%1 × %2 × %3 mm</translation>
    </message>
    <message>
        <source>Текстура: не поворачивать</source>
        <translation>Grain: do not rotate</translation>
    </message>
</context>
<context>
    <name>CutListPrint</name>
    <message>
        <source>Панели</source>
        <translation>Panels</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Д × Ш × Т, мм</source>
        <translation>L × W × T, mm</translation>
    </message>
    <message>
        <source>Кол.</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Материал</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Текст.</source>
        <translation>Grain</translation>
    </message>
    <message>
        <source>Кромка В/Л/Н/П</source>
        <translation>Band T/L/B/R</translation>
    </message>
    <message>
        <source>В распил</source>
        <translation>Cutting size</translation>
    </message>
    <message>
        <source>да</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>нет</source>
        <translation>no</translation>
    </message>
    <message>
        <source>Фурнитура</source>
        <translation>Fittings</translation>
    </message>
    <message>
        <source>Длина, мм</source>
        <translation>Length, mm</translation>
    </message>
    <message>
        <source>Размер, мм</source>
        <translation>Size, mm</translation>
    </message>
    <message>
        <source>Итого</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Плита: %1, %2 мм</source>
        <translation>Board: %1, %2 mm</translation>
    </message>
    <message>
        <source>%1 м²</source>
        <translation>%1 m²</translation>
    </message>
    <message>
        <source>Кромка %1 мм</source>
        <translation>Edge band %1 mm</translation>
    </message>
    <message>
        <source>%1 м</source>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>Штанги для вешалок</source>
        <translation>Hanging rods</translation>
    </message>
    <message>
        <source>Площадь полок</source>
        <translation>Shelf area</translation>
    </message>
    <message>
        <source>Обувь (пар)</source>
        <translation>Shoes (pairs)</translation>
    </message>
    <message>
        <source>Ящиков</source>
        <translation>Drawers</translation>
    </message>
    <message>
        <source>%1 м², %2 шт.</source>
        <translation>%1 m², %2 pcs.</translation>
    </message>
</context>
<context>
    <name>DesignWarnings</name>
    <message>
        <source>Ящик выдвижной</source>
        <translation>Drawer</translation>
    </message>
    <message>
        <source>Выдвижная вешалка</source>
        <translation>Pull-out hanger</translation>
    </message>
    <message>
        <source>Держатель для обуви</source>
        <translation>Shoe holder</translation>
    </message>
    <message>
        <source>%1 корпуса %2 мм вне обычных размеров (%3–%4 мм)</source>
        <translation>Carcass %1 of %2 mm is outside the usual sizes (%3–%4 mm)</translation>
    </message>
    <message>
        <source>Ширина</source>
        <translation>width</translation>
    </message>
    <message>
        <source>Высота</source>
        <translation>height</translation>
    </message>
    <message>
        <source>Глубина</source>
        <translation>depth</translation>
    </message>
    <message>
        <source>Дверь %1: ширина %2 мм меньше наименьшей (%3 мм)</source>
        <translation>Door %1: width %2 mm is below the minimum (%3 mm)</translation>
    </message>
    <message>
        <source>Дверь %1: ширина %2 мм больше наибольшей (%3 мм)</source>
        <translation>Door %1: width %2 mm is above the maximum (%3 mm)</translation>
    </message>
    <message>
        <source>Отделение шириной %1 мм уже, чем нужно элементу «%2» (%3 мм)</source>
        <translation>Compartment of %1 mm is narrower than the %2 needs (%3 mm)</translation>
    </message>
</context>
<context>
    <name>DoorDivision</name>
    <message>
        <source>Одна панель</source>
        <translation>One panel</translation>
    </message>
    <message>
        <source>Две равные</source>
        <translation>Two equal</translation>
    </message>
    <message>
        <source>Три равные</source>
        <translation>Three equal</translation>
    </message>
    <message>
        <source>1:2</source>
        <translation>1:2</translation>
    </message>
    <message>
        <source>2:1</source>
        <translation>2:1</translation>
    </message>
    <message>
        <source>Мозаика, 4 панели</source>
        <translation>Mosaic, 4 panels</translation>
    </message>
    <message>
        <source>Мозаика, 5 панелей</source>
        <translation>Mosaic, 5 panels</translation>
    </message>
    <message>
        <source>Мозаика, 6 панелей</source>
        <translation>Mosaic, 6 panels</translation>
    </message>
    <message>
        <source>Дверь делится на панели от 1 до %1.</source>
        <translation>A door is divided into 1 to %1 panels.</translation>
    </message>
    <message>
        <source>Знак «*» может стоять только у одной панели.</source>
        <translation>Only one panel may have &quot;*&quot;.</translation>
    </message>
    <message>
        <source>«%1» — не высота панели.</source>
        <translation>&quot;%1&quot; is not a panel height.</translation>
    </message>
    <message>
        <source>Высоты панелей в сумме должны дать высоту двери, %1 мм; у вас %2 мм. Поставьте «*» вместо одной высоты, чтобы эта панель заняла остаток.</source>
        <translation>The panel heights must add up to the door&apos;s height, %1 mm; yours give %2 mm. Put &quot;*&quot; instead of one height to let that panel take the rest.</translation>
    </message>
    <message>
        <source>Панель ниже %1 мм не поместится между профилями.</source>
        <translation>A panel lower than %1 mm does not fit between the profiles.</translation>
    </message>
</context>
<context>
    <name>DoorPanelsBox</name>
    <message>
        <source>Панели выделенной двери</source>
        <translation>Panels of the selected door</translation>
    </message>
    <message>
        <source>Деление двери</source>
        <translation>Door division</translation>
    </message>
    <message>
        <source>Свои высоты</source>
        <translation>Own heights</translation>
    </message>
    <message>
        <source>Деление:</source>
        <translation>Division:</translation>
    </message>
    <message>
        <source>Высоты панелей</source>
        <translation>Panel heights</translation>
    </message>
    <message>
        <source>Высоты панелей сверху вниз через «;». «*» вместо одной высоты: эта панель займёт остаток двери.</source>
        <translation>Panel heights from the top, separated by &quot;;&quot;. &quot;*&quot; instead of one height: that panel takes the rest of the door.</translation>
    </message>
    <message>
        <source>Высоты:</source>
        <translation>Heights:</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Применить высоты панелей</source>
        <translation>Apply the panel heights</translation>
    </message>
    <message>
        <source>Заполнение панели</source>
        <translation>Panel infill</translation>
    </message>
    <message>
        <source>Плита (материал двери)</source>
        <translation>Board (the door&apos;s material)</translation>
    </message>
    <message>
        <source>Зеркало серебристое</source>
        <translation>Silver mirror</translation>
    </message>
    <message>
        <source>Зеркало бронзовое</source>
        <translation>Bronze mirror</translation>
    </message>
    <message>
        <source>Зеркало графитовое</source>
        <translation>Graphite mirror</translation>
    </message>
    <message>
        <source>Стекло прозрачное</source>
        <translation>Clear glass</translation>
    </message>
    <message>
        <source>Стекло матовое</source>
        <translation>Frosted glass</translation>
    </message>
    <message>
        <source>Стекло окрашенное</source>
        <translation>Back-painted glass</translation>
    </message>
    <message>
        <source>Заполнение:</source>
        <translation>Infill:</translation>
    </message>
    <message>
        <source>Две половины по ширине</source>
        <translation>Two halves side by side</translation>
    </message>
    <message>
        <source>Выделите дверь в сцене, затем её панель.</source>
        <translation>Select a door in the scene, then its panel.</translation>
    </message>
    <message>
        <source>Дверь %1, панель %2 из %3</source>
        <translation>Door %1, panel %2 of %3</translation>
    </message>
    <message>
        <source>Дверь %1, все панели (%2)</source>
        <translation>Door %1, all panels (%2)</translation>
    </message>
</context>
<context>
    <name>DoorSheet</name>
    <message>
        <source>Дверь %1: нет панелей.</source>
        <translation>Door %1: no panels.</translation>
    </message>
    <message>
        <source>Дверь %1: высоты панелей не дают высоту двери.</source>
        <translation>Door %1: the panels&apos; heights do not add up to the door&apos;s height.</translation>
    </message>
    <message>
        <source>Дверь %1 слишком мала для системы: размер не больше нуля.</source>
        <translation>Door %1 is too small for the system: a size is not above zero.</translation>
    </message>
    <message>
        <source>Заполнение двери-купе</source>
        <translation>Sliding door infill</translation>
    </message>
    <message>
        <source>Ручка вертикальная</source>
        <translation>Vertical handle</translation>
    </message>
    <message>
        <source>Профиль верхний</source>
        <translation>Top profile</translation>
    </message>
    <message>
        <source>Профиль нижний</source>
        <translation>Bottom profile</translation>
    </message>
    <message>
        <source>Разделитель</source>
        <translation>Divider</translation>
    </message>
    <message>
        <source>Разделитель вертикальный</source>
        <translation>Vertical divider</translation>
    </message>
    <message>
        <source>Направляющая верхняя</source>
        <translation>Top track</translation>
    </message>
    <message>
        <source>Направляющая нижняя</source>
        <translation>Bottom track</translation>
    </message>
    <message>
        <source>шампань</source>
        <translation>champagne</translation>
    </message>
    <message>
        <source>бронза</source>
        <translation>bronze</translation>
    </message>
    <message>
        <source>чёрный</source>
        <translation>black</translation>
    </message>
    <message>
        <source>белый</source>
        <translation>white</translation>
    </message>
    <message>
        <source>серебро</source>
        <translation>silver</translation>
    </message>
    <message>
        <source>Зеркало бронза</source>
        <translation>Mirror, bronze</translation>
    </message>
    <message>
        <source>Зеркало графит</source>
        <translation>Mirror, graphite</translation>
    </message>
    <message>
        <source>Зеркало серебро</source>
        <translation>Mirror, silver</translation>
    </message>
    <message>
        <source>Стекло матовое</source>
        <translation>Glass, frosted</translation>
    </message>
    <message>
        <source>Стекло крашеное</source>
        <translation>Glass, back-painted</translation>
    </message>
    <message>
        <source>Стекло прозрачное</source>
        <translation>Glass, clear</translation>
    </message>
    <message>
        <source>Плита</source>
        <translation>Board</translation>
    </message>
    <message>
        <source>задняя</source>
        <translation>rear</translation>
    </message>
    <message>
        <source>передняя</source>
        <translation>front</translation>
    </message>
</context>
<context>
    <name>DoorSheetDialog</name>
    <message>
        <source>Двери-купе</source>
        <translation>Sliding doors</translation>
    </message>
    <message>
        <source>Двери</source>
        <translation>Doors</translation>
    </message>
    <message>
        <source>Дверь</source>
        <translation>Door</translation>
    </message>
    <message>
        <source>Ширина, мм</source>
        <translation>Width, mm</translation>
    </message>
    <message>
        <source>Высота, мм</source>
        <translation>Height, mm</translation>
    </message>
    <message>
        <source>Направляющая</source>
        <translation>Rail</translation>
    </message>
    <message>
        <source>Панелей</source>
        <translation>Panels</translation>
    </message>
    <message>
        <source>Профили</source>
        <translation>Profiles</translation>
    </message>
    <message>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Длина, мм</source>
        <translation>Length, mm</translation>
    </message>
    <message>
        <source>Кол-во</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Заполнения</source>
        <translation>Infills</translation>
    </message>
    <message>
        <source>Панель</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Заполнение</source>
        <translation>Infill</translation>
    </message>
    <message>
        <source>Материал</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>Толщина, мм</source>
        <translation>Thickness, mm</translation>
    </message>
    <message>
        <source>Площадь, м²</source>
        <translation>Area, m²</translation>
    </message>
    <message>
        <source>Система: %1; цвет профиля: %2; проём %3 × %4 мм</source>
        <translation>System: %1; profile colour: %2; opening %3 × %4 mm</translation>
    </message>
    <message>
        <source>Сохранить CSV...</source>
        <translation>Save CSV...</translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Сохранить PDF...</source>
        <translation>Save PDF...</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Файлы CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Файлы PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>%1, половины</source>
        <translation>%1, halves</translation>
    </message>
    <message>
        <source>Направляющие верхняя и нижняя: по %1 мм; роликов: %2 компл.; стопоров: %3</source>
        <translation>Top and bottom rails: %1 mm each; rollers: %2 sets; stoppers: %3</translation>
    </message>
    <message>
        <source>%1 %2 м</source>
        <translation>%1 %2 m</translation>
    </message>
    <message>
        <source>Профиль (%1): %2</source>
        <translation>Profile (%1): %2</translation>
    </message>
    <message>
        <source>%1: %2 м², %3 шт.</source>
        <translation>%1: %2 m², %3 pcs</translation>
    </message>
    <message>
        <source>Плита %1, %2 мм: %3 × %4 мм, %5 шт. (в списке деталей)</source>
        <translation>Board %1, %2 mm: %3 × %4 mm, %5 pcs (in the cut list)</translation>
    </message>
    <message>
        <source>В шкафу нет дверей-купе.</source>
        <translation>The wardrobe has no sliding doors.</translation>
    </message>
    <message>
        <source>Двери-купе: %1</source>
        <translation>Sliding doors: %1</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>Отправлено на печать</source>
        <translation>Sent to the printer</translation>
    </message>
    <message>
        <source>Не удалось напечатать</source>
        <translation>Printing failed</translation>
    </message>
</context>
<context>
    <name>DoorSheetPrint</name>
    <message>
        <source>Дверь %1: %2 × %3 мм, направляющая %4</source>
        <translation>Door %1: %2 × %3 mm, %4 rail</translation>
    </message>
    <message>
        <source>Профиль</source>
        <translation>Profile</translation>
    </message>
    <message>
        <source>Длина, мм</source>
        <translation>Length, mm</translation>
    </message>
    <message>
        <source>Кол.</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Цвет</source>
        <translation>Colour</translation>
    </message>
    <message>
        <source>Панель</source>
        <translation>Panel</translation>
    </message>
    <message>
        <source>Заполнение</source>
        <translation>Infill</translation>
    </message>
    <message>
        <source>Материал</source>
        <translation>Material</translation>
    </message>
    <message>
        <source>В × Ш, мм</source>
        <translation>H × W, mm</translation>
    </message>
    <message>
        <source>Т, мм</source>
        <translation>T, mm</translation>
    </message>
    <message>
        <source>Площадь, м²</source>
        <translation>Area, m²</translation>
    </message>
    <message>
        <source>%1, половины</source>
        <translation>%1, halves</translation>
    </message>
    <message>
        <source>Система: %1; цвет профиля: %2; проём %3 × %4 мм</source>
        <translation>System: %1; profile colour: %2; opening %3 × %4 mm</translation>
    </message>
    <message>
        <source>Шкаф</source>
        <translation>Wardrobe</translation>
    </message>
    <message>
        <source>Направляющая верхняя</source>
        <translation>Top track</translation>
    </message>
    <message>
        <source>%1 мм</source>
        <translation>%1 mm</translation>
    </message>
    <message>
        <source>Направляющая нижняя</source>
        <translation>Bottom track</translation>
    </message>
    <message>
        <source>Ролики (комплектов)</source>
        <translation>Rollers (sets)</translation>
    </message>
    <message>
        <source>Стопоры</source>
        <translation>Stoppers</translation>
    </message>
    <message>
        <source>Итого</source>
        <translation>Totals</translation>
    </message>
    <message>
        <source>%1, %2 (%3 шт.)</source>
        <translation>%1, %2 (%3 pcs)</translation>
    </message>
    <message>
        <source>%1 м</source>
        <translation>%1 m</translation>
    </message>
    <message>
        <source>%1 (%2 шт.)</source>
        <translation>%1 (%2 pcs)</translation>
    </message>
    <message>
        <source>%1 м²</source>
        <translation>%1 m²</translation>
    </message>
    <message>
        <source>Плита %1, %2 мм: %3 × %4 мм</source>
        <translation>Board %1, %2 mm: %3 × %4 mm</translation>
    </message>
    <message>
        <source>%1 шт.</source>
        <translation>%1 pcs</translation>
    </message>
    <message>
        <source>не удалось нарисовать страницы</source>
        <translation>the pages could not be painted</translation>
    </message>
</context>
<context>
    <name>DoorSizes</name>
    <message>
        <source>Ширина дверей: %1 мм</source>
        <translation>Door widths: %1 mm</translation>
    </message>
    <message>
        <source>Перекрытие: %1 мм</source>
        <translation>Overlap: %1 mm</translation>
    </message>
</context>
<context>
    <name>DoorSystemBox</name>
    <message>
        <source>Система дверей</source>
        <translation>Door system</translation>
    </message>
    <message>
        <source>Перекрытие дверей, размеры профилей и вычеты для раскроя. Свои системы добавляются в файл DoorSystems.txt.</source>
        <translation>The doors&apos; overlap, the profiles&apos; sizes and the deductions for cutting. Own systems are added to the file DoorSystems.txt.</translation>
    </message>
    <message>
        <source>Цвет профиля</source>
        <translation>Profile colour</translation>
    </message>
    <message>
        <source>Система:</source>
        <translation>System:</translation>
    </message>
    <message>
        <source>Цвет профиля:</source>
        <translation>Profile colour:</translation>
    </message>
    <message>
        <source>Серебро</source>
        <translation>Silver</translation>
    </message>
    <message>
        <source>Шампань</source>
        <translation>Champagne</translation>
    </message>
    <message>
        <source>Бронза</source>
        <translation>Bronze</translation>
    </message>
    <message>
        <source>Чёрный</source>
        <translation>Black</translation>
    </message>
    <message>
        <source>Белый</source>
        <translation>White</translation>
    </message>
    <message>
        <source>%1 (из проекта)</source>
        <translation>%1 (from the project)</translation>
    </message>
    <message>
        <source>Стандарт 40</source>
        <translation>Standard 40</translation>
    </message>
    <message>
        <source>Широкий 50</source>
        <translation>Wide 50</translation>
    </message>
</context>
<context>
    <name>DoorSystemsFile</name>
    <message>
        <source>неизвестная запись «%1» (ожидаются system, overlap, handle width, top height, bottom height, divider height, handle cut, rail cut, divider cut, board, glass)</source>
        <translation>unknown record &quot;%1&quot; (expected system, overlap, handle width, top height, bottom height, divider height, handle cut, rail cut, divider cut, board, glass)</translation>
    </message>
    <message>
        <source>в записи «%1» не хватает полей</source>
        <translation>too few fields in the record &quot;%1&quot;</translation>
    </message>
    <message>
        <source>лишнее поле «%1»</source>
        <translation>extra field &quot;%1&quot;</translation>
    </message>
    <message>
        <source>«%1» — не число (десятичный разделитель — точка)</source>
        <translation>&quot;%1&quot; is not a number (the decimal separator is a point)</translation>
    </message>
    <message>
        <source>число «%1» вне допустимых пределов</source>
        <translation>the number &quot;%1&quot; is out of range</translation>
    </message>
    <message>
        <source>«%1» повторяется</source>
        <translation>&quot;%1&quot; is repeated</translation>
    </message>
    <message>
        <source>запись «%1» стоит до первой записи system</source>
        <translation>the record &quot;%1&quot; comes before the first system record</translation>
    </message>
    <message>
        <source>в системе не хватает записи «%1»</source>
        <translation>the system lacks the record &quot;%1&quot;</translation>
    </message>
    <message>
        <source>имя системы «%1» пусто или длиннее %2 знаков</source>
        <translation>the system name &quot;%1&quot; is empty or longer than %2 characters</translation>
    </message>
    <message>
        <source>строка не является текстом в UTF-8</source>
        <translation>the line is not UTF-8 text</translation>
    </message>
    <message>
        <source>Файл систем дверей «%1», строка %2: %3.</source>
        <translation>Door systems file &quot;%1&quot;, line %2: %3.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл систем дверей «%1»: %2.</source>
        <translation>Could not open the door systems file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Файл систем дверей «%1» слишком велик.</source>
        <translation>The door systems file &quot;%1&quot; is too large.</translation>
    </message>
</context>
<context>
    <name>DoorTextureCatalogue</name>
    <message>
        <source>Каталог текстур</source>
        <translation>Texture catalogue</translation>
    </message>
</context>
<context>
    <name>DoorsPageActions</name>
    <message>
        <source>Количество дверей</source>
        <translation>Number of doors</translation>
    </message>
    <message>
        <source>Нет дверей</source>
        <translation>No doors</translation>
    </message>
    <message>
        <source>2 двери</source>
        <translation>2 doors</translation>
    </message>
    <message>
        <source>3 двери</source>
        <translation>3 doors</translation>
    </message>
    <message>
        <source>4 двери</source>
        <translation>4 doors</translation>
    </message>
    <message>
        <source>5 дверей</source>
        <translation>5 doors</translation>
    </message>
    <message>
        <source>Материал выделенной двери</source>
        <translation>Material of the selected door</translation>
    </message>
    <message>
        <source>Выбрать заливку</source>
        <translation>Choose the fill</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Растянуть текстуру</source>
        <translation>Stretch the texture</translation>
    </message>
    <message>
        <source>Масштаб:</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>Каталог текстур:</source>
        <translation>Texture catalogue:</translation>
    </message>
    <message>
        <source>Перетащите текстуру на дверь.</source>
        <translation>Drag a texture onto a door.</translation>
    </message>
    <message>
        <source>Не удалось загрузить файл изображения, возможно он имеет неверный формат или поврежден.</source>
        <translation>Could not load the picture file; it may have a wrong format or be damaged.</translation>
    </message>
</context>
<context>
    <name>DragFeedback</name>
    <message>
        <source>нет места</source>
        <translation>no room</translation>
    </message>
    <message>
        <source>выходит за каркас</source>
        <translation>goes beyond the carcass</translation>
    </message>
    <message>
        <source>вне шкафа</source>
        <translation>outside the wardrobe</translation>
    </message>
    <message>
        <source>Сюда нельзя: %1</source>
        <translation>Cannot go here: %1</translation>
    </message>
    <message>
        <source>Ничего не добавлено: %1</source>
        <translation>Nothing added: %1</translation>
    </message>
    <message>
        <source>Элемент не перемещён: %1</source>
        <translation>Element not moved: %1</translation>
    </message>
    <message>
        <source>Элемент оставлен там, где он помещался: %1</source>
        <translation>Element left where it last fitted: %1</translation>
    </message>
    <message>
        <source>Элемент удалён: его отпустили вне шкафа</source>
        <translation>Element deleted: it was dropped outside the wardrobe</translation>
    </message>
    <message>
        <source>Перетаскивание отменено</source>
        <translation>Drag cancelled</translation>
    </message>
</context>
<context>
    <name>DrawingsDialog</name>
    <message>
        <source>Чертежи</source>
        <translation>Drawings</translation>
    </message>
    <message>
        <source>Альбомная</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Книжная</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Бумага:</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>Название мастерской для штампа</source>
        <translation>Workshop name for the title block</translation>
    </message>
    <message>
        <source>Компания:</source>
        <translation>Company:</translation>
    </message>
    <message>
        <source>Конфирмат 7 × 50</source>
        <translation>Confirmat screw 7 × 50</translation>
    </message>
    <message>
        <source>Шкант 8 × 30 и эксцентрик</source>
        <translation>Dowel 8 × 30 and cam fitting</translation>
    </message>
    <message>
        <source>Крепёж корпуса:</source>
        <translation>Carcass fixings:</translation>
    </message>
    <message>
        <source>Полки на конфирматах (иначе на полкодержателях)</source>
        <translation>Shelves on confirmat screws (otherwise on shelf supports)</translation>
    </message>
    <message>
        <source> выше и ниже полки, шаг 32 мм</source>
        <translation> above and below the shelf, 32 mm pitch</translation>
    </message>
    <message>
        <source>Отверстия под полкодержатели:</source>
        <translation>Shelf support holes:</translation>
    </message>
    <message>
        <source>Файл на каждую деталь</source>
        <translation>One file per part</translation>
    </message>
    <message>
        <source>Файл на каждый материал</source>
        <translation>One file per material</translation>
    </message>
    <message>
        <source>Файлы DXF:</source>
        <translation>DXF files:</translation>
    </message>
    <message>
        <source>Предупреждения присадки:</source>
        <translation>Drilling warnings:</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Чертежи в PDF...</source>
        <translation>Drawings to PDF...</translation>
    </message>
    <message>
        <source>DXF для станка...</source>
        <translation>DXF for the machine...</translation>
    </message>
    <message>
        <source>Нет.</source>
        <translation>None.</translation>
    </message>
    <message>
        <source>Деталей: %1, отверстий: %2</source>
        <translation>Parts: %1, holes: %2</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Не удалось записать чертежи: %1</source>
        <translation>Could not write the drawings: %1</translation>
    </message>
    <message>
        <source>Сохранено в папку: %1</source>
        <translation>Saved to the folder: %1</translation>
    </message>
    <message>
        <source>Не удалось записать DXF: %1</source>
        <translation>Could not write the DXF: %1</translation>
    </message>
    <message>
        <source>Файлы PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
</context>
<context>
    <name>DrawingsPdf</name>
    <message>
        <source>ящик %1, +%2</source>
        <translation>drawer %1, +%2</translation>
    </message>
    <message>
        <source>штанга +%1</source>
        <translation>rod +%1</translation>
    </message>
    <message>
        <source>нахлёст %1</source>
        <translation>overlap %1</translation>
    </message>
    <message>
        <source>План</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>Разрез по x = %1</source>
        <translation>Section at x = %1</translation>
    </message>
    <message>
        <source>Лист %1</source>
        <translation>Sheet %1</translation>
    </message>
    <message>
        <source>М 1:%1</source>
        <translation>Scale 1:%1</translation>
    </message>
    <message>
        <source>не удалось создать %1</source>
        <translation>could not create %1</translation>
    </message>
    <message>
        <source>Фасад без дверей, план, разрез</source>
        <translation>Front view without doors, plan, section</translation>
    </message>
    <message>
        <source>Фасад без дверей</source>
        <translation>Front view without doors</translation>
    </message>
    <message>
        <source>Фасад с дверями</source>
        <translation>Front view with doors</translation>
    </message>
    <message>
        <source>%1, %2 шт.</source>
        <translation>%1, %2 pcs</translation>
    </message>
    <message>
        <source>не удалось записать %1</source>
        <translation>could not write %1</translation>
    </message>
</context>
<context>
    <name>DrillingDxf</name>
    <message>
        <source>не удалось создать папку %1</source>
        <translation>could not create the folder %1</translation>
    </message>
</context>
<context>
    <name>EdgeBanding</name>
    <message>
        <source>Кромка: у корпуса, полок и перегородок передняя (видимая) кромка — %1 мм</source>
        <translation>Edge banding: carcass boards, shelves and partitions get a front (visible) band of %1 mm</translation>
    </message>
    <message>
        <source>, задняя — %1 мм</source>
        <translation>, the rear edge %1 mm</translation>
    </message>
    <message>
        <source>; фасады ящиков — передней кромкой по периметру; торцы, задние стенки, двери и короба ящиков без кромки. Размер в распил — готовый размер за вычетом толщины кромки.</source>
        <translation>; drawer fronts get the front band all round; end faces, back walls, doors and drawer boxes get no band. The cutting size is the finished size less the band thickness.</translation>
    </message>
</context>
<context>
    <name>ElementContextMenu</name>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Копировать</source>
        <translation>Copy</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Рядом с элементом нет места для копии.</source>
        <translation>There is no room for a copy next to the element.</translation>
    </message>
</context>
<context>
    <name>ElementGallery</name>
    <message>
        <source>Вертикальная полка</source>
        <translation>Vertical shelf</translation>
    </message>
    <message>
        <source>Горизонтальная полка</source>
        <translation>Horizontal shelf</translation>
    </message>
    <message>
        <source>Ящик выдвижной</source>
        <translation>Drawer</translation>
    </message>
    <message>
        <source>Выдвижная вешалка</source>
        <translation>Pull-out hanger</translation>
    </message>
    <message>
        <source>Держатель для обуви</source>
        <translation>Shoe holder</translation>
    </message>
    <message>
        <source>Стандартная вешалка</source>
        <translation>Standard rod</translation>
    </message>
    <message>
        <source>Вертикальная стойка </source>
        <translation>Vertical post </translation>
    </message>
    <message>
        <source>Элементы</source>
        <translation>Elements</translation>
    </message>
</context>
<context>
    <name>EngineBinding</name>
    <message>
        <source>Не удалось загрузить библиотеку %1 (или %2).
%3
Приложение будет закрыто.</source>
        <translation>Could not load the library %1 (or %2).
%3
The application will be closed.</translation>
    </message>
    <message>
        <source>Библиотека %1 не подходит к этой версии программы: в ней нет функций %2.
Приложение будет закрыто.</source>
        <translation>The library %1 does not suit this version of the program: it lacks the functions %2.
The application will be closed.</translation>
    </message>
</context>
<context>
    <name>EngineStartup</name>
    <message>
        <source>Не удалось запустить трёхмерный вид страницы «%1» за %2 с.
Приложение будет закрыто.</source>
        <translation>The 3D view of the page &quot;%1&quot; did not start within %2 s.
The application will be closed.</translation>
    </message>
</context>
<context>
    <name>EstimateDialog</name>
    <message>
        <source>Смета</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>Смета: %1</source>
        <translation>Estimate: %1</translation>
    </message>
    <message>
        <source>Цены...</source>
        <translation>Prices...</translation>
    </message>
    <message>
        <source>Строки сметы</source>
        <translation>Estimate lines</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Кол-во</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Ед.</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Цена</source>
        <translation>Price</translation>
    </message>
    <message>
        <source>Сумма</source>
        <translation>Amount</translation>
    </message>
    <message>
        <source>Заказчик</source>
        <translation>Customer</translation>
    </message>
    <message>
        <source>Имя:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Телефон:</source>
        <translation>Phone:</translation>
    </message>
    <message>
        <source>Номер заказа:</source>
        <translation>Order number:</translation>
    </message>
    <message>
        <source>Примечание:</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>Ваша фирма:</source>
        <translation>Your company:</translation>
    </message>
    <message>
        <source>Контакты фирмы:</source>
        <translation>Company contacts:</translation>
    </message>
    <message>
        <source>Данные заказчика не прочитаны: %1</source>
        <translation>Could not read the customer details: %1</translation>
    </message>
    <message>
        <source>Проект не сохранён: данные заказчика сохранятся рядом с ним, когда он будет сохранён и смета открыта снова.</source>
        <translation>The project is not saved: the customer details will be kept next to it once it is saved and the estimate is opened again.</translation>
    </message>
    <message>
        <source>Хранятся рядом с проектом: %1</source>
        <translation>Kept next to the project: %1</translation>
    </message>
    <message>
        <source>Вывод</source>
        <translation>Output</translation>
    </message>
    <message>
        <source>PDF для заказчика...</source>
        <translation>PDF for the customer...</translation>
    </message>
    <message>
        <source>PDF для цеха...</source>
        <translation>PDF for the workshop...</translation>
    </message>
    <message>
        <source>Печать для заказчика...</source>
        <translation>Print for the customer...</translation>
    </message>
    <message>
        <source>CSV...</source>
        <translation>CSV...</translation>
    </message>
    <message>
        <source>Цены: %1</source>
        <translation>Prices: %1</translation>
    </message>
    <message>
        <source>Цены не прочитаны, всё посчитано как 0: %1</source>
        <translation>Could not read the prices; everything is counted as 0: %1</translation>
    </message>
    <message>
        <source>нет цены</source>
        <translation>no price</translation>
    </message>
    <message>
        <source>Итого: %1 %2&lt;br&gt;Наценка %3 %: %4 %2&lt;br&gt;НДС %5 %: %6 %2&lt;br&gt;&lt;b&gt;Всего: %7 %2&lt;/b&gt;</source>
        <translation>Subtotal: %1 %2&lt;br&gt;Markup %3 %: %4 %2&lt;br&gt;VAT %5 %: %6 %2&lt;br&gt;&lt;b&gt;Total: %7 %2&lt;/b&gt;</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1%2</source>
        <translation>Could not write the file %1%2</translation>
    </message>
    <message>
        <source>Файлы PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Смета для цеха</source>
        <translation>Workshop estimate</translation>
    </message>
    <message>
        <source>Смета отправлена на печать.</source>
        <translation>The estimate has been sent to the printer.</translation>
    </message>
    <message>
        <source>Не удалось напечатать смету.</source>
        <translation>Could not print the estimate.</translation>
    </message>
    <message>
        <source>Файлы CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Данные заказчика не сохранены: %1</source>
        <translation>The customer details were not saved: %1</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>EstimatePrint</name>
    <message>
        <source>Смета на шкаф-купе</source>
        <translation>Estimate for a sliding-door wardrobe</translation>
    </message>
    <message>
        <source>Смета для цеха: количества</source>
        <translation>Workshop estimate: quantities</translation>
    </message>
    <message>
        <source>, заказ № %1</source>
        <translation>, order No. %1</translation>
    </message>
    <message>
        <source>Заказчик: %1</source>
        <translation>Customer: %1</translation>
    </message>
    <message>
        <source>телефон: %1</source>
        <translation>phone: %1</translation>
    </message>
    <message>
        <source>Проект: %1</source>
        <translation>Project: %1</translation>
    </message>
    <message>
        <source>Размеры: %1</source>
        <translation>Dimensions: %1</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Кол-во</source>
        <translation>Qty</translation>
    </message>
    <message>
        <source>Ед.</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Цена, %1</source>
        <translation>Price, %1</translation>
    </message>
    <message>
        <source>Сумма, %1</source>
        <translation>Amount, %1</translation>
    </message>
    <message>
        <source>нет цены</source>
        <translation>no price</translation>
    </message>
    <message>
        <source>Итого</source>
        <translation>Subtotal</translation>
    </message>
    <message>
        <source>Наценка %1 %</source>
        <translation>Markup %1 %</translation>
    </message>
    <message>
        <source>НДС %1 %</source>
        <translation>VAT %1 %</translation>
    </message>
    <message>
        <source>Всего</source>
        <translation>Total</translation>
    </message>
    <message>
        <source>Смета</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>Смета для цеха</source>
        <translation>Workshop estimate</translation>
    </message>
    <message>
        <source>страницы не нарисованы</source>
        <translation>the pages were not drawn</translation>
    </message>
    <message>
        <source>Ш %1 × В %2 × Г %3 мм</source>
        <translation>W %1 × H %2 × D %3 mm</translation>
    </message>
</context>
<context>
    <name>ExampleDesigns</name>
    <message>
        <source>Прихожая</source>
        <translation>Hallway</translation>
    </message>
    <message>
        <source>Спальня с зеркальными дверями</source>
        <translation>Bedroom with mirror doors</translation>
    </message>
    <message>
        <source>Узкая ниша</source>
        <translation>Narrow niche</translation>
    </message>
    <message>
        <source>Шкаф с боковыми секциями</source>
        <translation>Wardrobe with side sections</translation>
    </message>
</context>
<context>
    <name>FinalSaveDialog</name>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Файл успешно сохранен. Хотите открыть его для просмотра?</source>
        <translation>The file has been saved. Do you want to open it?</translation>
    </message>
    <message>
        <source>Открыть файл</source>
        <translation>Open the file</translation>
    </message>
    <message>
        <source>Открыть папку с файлом</source>
        <translation>Open the folder of the file</translation>
    </message>
</context>
<context>
    <name>ImageSizeDialog</name>
    <message>
        <source>Другой размер</source>
        <translation>Other size</translation>
    </message>
    <message>
        <source>Введите желаемый размер:</source>
        <translation>Enter the size you want:</translation>
    </message>
    <message>
        <source>Ширина изображения:</source>
        <translation>Picture width:</translation>
    </message>
    <message>
        <source>Высота изображения:</source>
        <translation>Picture height:</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>MainPageActions</name>
    <message>
        <source>Корпус</source>
        <translation>Carcass</translation>
    </message>
    <message>
        <source>Размеры шкафа</source>
        <translation>Wardrobe size</translation>
    </message>
    <message>
        <source>Длина:</source>
        <translation>Length:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Глубина:</source>
        <translation>Depth:</translation>
    </message>
    <message>
        <source>Установить размеры</source>
        <translation>Apply size</translation>
    </message>
    <message>
        <source>Полки боковые</source>
        <translation>Side shelves</translation>
    </message>
    <message>
        <source> шт</source>
        <translation> pcs</translation>
    </message>
    <message>
        <source>Полки слева</source>
        <translation>Shelves on the left</translation>
    </message>
    <message>
        <source>Полки справа</source>
        <translation>Shelves on the right</translation>
    </message>
    <message>
        <source>Дизайн</source>
        <translation>Design</translation>
    </message>
    <message>
        <source>Выбрать заливку</source>
        <translation>Choose the fill</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Масштаб:</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>Материал корпуса</source>
        <translation>Body material</translation>
    </message>
    <message>
        <source>Материал задней стенки</source>
        <translation>Back wall material</translation>
    </message>
    <message>
        <source>Диапазон: %1..%2</source>
        <translation>Range: %1..%2</translation>
    </message>
    <message>
        <source>Не удается применить новые размеры, проверьте значения.</source>
        <translation>The new size cannot be applied; check the values.</translation>
    </message>
    <message>
        <source>cм</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>поля &quot;Длина&quot;</source>
        <translation>the &quot;Length&quot; field</translation>
    </message>
    <message>
        <source>поля &quot;Высота&quot;</source>
        <translation>the &quot;Height&quot; field</translation>
    </message>
    <message>
        <source>поля &quot;Глубина&quot;</source>
        <translation>the &quot;Depth&quot; field</translation>
    </message>
    <message>
        <source>поля &quot;Толщина стенок&quot;</source>
        <translation>the &quot;Wall thickness&quot; field</translation>
    </message>
    <message>
        <source>дюймов</source>
        <translation>inches</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>Не удалось загрузить файл изображения, возможно он имеет неверный формат или поврежден.</source>
        <translation>Could not load the picture file; it may have a wrong format or be damaged.</translation>
    </message>
    <message>
        <source>Полок:</source>
        <translation>Shelves:</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Width:</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Язык интерфейса изменится при следующем запуске программы.</source>
        <translation>The interface language will change the next time the program starts.</translation>
    </message>
    <message>
        <source>Новый проект</source>
        <translation>New project</translation>
    </message>
</context>
<context>
    <name>MaterialCatalogue</name>
    <message>
        <source>Мои материалы</source>
        <translation>My materials</translation>
    </message>
</context>
<context>
    <name>MaterialGalleryDialog</name>
    <message>
        <source>Каталог цветов</source>
        <translation>Colour catalogue</translation>
    </message>
    <message>
        <source>Группы материалов</source>
        <translation>Material groups</translation>
    </message>
    <message>
        <source>Категория %1</source>
        <translation>Category %1</translation>
    </message>
    <message>
        <source>Добавить свои материалы</source>
        <translation>Add your own materials</translation>
    </message>
    <message>
        <source>Применить</source>
        <translation>Apply</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Выбрать другой цвет</source>
        <translation>Choose another colour</translation>
    </message>
    <message>
        <source>Каталог цветов и материалов</source>
        <translation>Colour and material catalogue</translation>
    </message>
    <message>
        <source>Цвета и материалы</source>
        <translation>Colours and materials</translation>
    </message>
</context>
<context>
    <name>MenuActions</name>
    <message>
        <source>Новый проект</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Открыть проект</source>
        <translation>Open project</translation>
    </message>
    <message>
        <source>Сохранить проект</source>
        <translation>Save project</translation>
    </message>
    <message>
        <source>Сохранить проект как...</source>
        <translation>Save project as...</translation>
    </message>
    <message>
        <source>Сохранить как изображение...</source>
        <translation>Save as picture...</translation>
    </message>
    <message>
        <source>Экспорт в Collada</source>
        <translation>Export to Collada</translation>
    </message>
    <message>
        <source>Экспорт в glTF…</source>
        <translation>Export to glTF…</translation>
    </message>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Список деталей...</source>
        <translation>Cut list...</translation>
    </message>
    <message>
        <source>Выход</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>Отменить</source>
        <translation>Undo</translation>
    </message>
    <message>
        <source>Повторить</source>
        <translation>Redo</translation>
    </message>
    <message>
        <source>Основные параметры</source>
        <translation>Main parameters</translation>
    </message>
    <message>
        <source>Конфигурация шкафа</source>
        <translation>Wardrobe layout</translation>
    </message>
    <message>
        <source>Редактор дверей</source>
        <translation>Door editor</translation>
    </message>
    <message>
        <source>Не показывать</source>
        <translation>Hide</translation>
    </message>
    <message>
        <source>В миллиметрах</source>
        <translation>In millimetres</translation>
    </message>
    <message>
        <source>В сантиметрах</source>
        <translation>In centimetres</translation>
    </message>
    <message>
        <source>В дюймах</source>
        <translation>In inches</translation>
    </message>
    <message>
        <source>Каркас</source>
        <translation>Wire frame</translation>
    </message>
    <message>
        <source>Эскиз</source>
        <translation>Sketch</translation>
    </message>
    <message>
        <source>Эскиз с каркасом</source>
        <translation>Sketch with wire frame</translation>
    </message>
    <message>
        <source>Эскиз с материалами</source>
        <translation>Sketch with materials</translation>
    </message>
    <message>
        <source>Руководство пользователя</source>
        <translation>User guide</translation>
    </message>
    <message>
        <source>Сообщество</source>
        <translation>Community</translation>
    </message>
    <message>
        <source>Примеры мебели</source>
        <translation>Furniture examples</translation>
    </message>
    <message>
        <source>Сайт программы</source>
        <translation>Program website</translation>
    </message>
    <message>
        <source>Проверить обновление...</source>
        <translation>Check for updates...</translation>
    </message>
    <message>
        <source>Техническая поддержка</source>
        <translation>Technical support</translation>
    </message>
    <message>
        <source>Предложить новую функцию</source>
        <translation>Suggest a new feature</translation>
    </message>
    <message>
        <source>О программе...</source>
        <translation>About...</translation>
    </message>
    <message>
        <source>Новый</source>
        <translation>New</translation>
    </message>
    <message>
        <source>Открыть</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Детали</source>
        <translation>Parts</translation>
    </message>
    <message>
        <source>&amp;Файл</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>Недавние проекты</source>
        <translation>Recent projects</translation>
    </message>
    <message>
        <source>&amp;Правка</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>&amp;Вид</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>Размеры</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Отображение</source>
        <translation>Display</translation>
    </message>
    <message>
        <source>&amp;Язык</source>
        <translation>&amp;Language</translation>
    </message>
    <message>
        <source>&amp;Справка</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Панель инструментов</source>
        <translation>Tool bar</translation>
    </message>
    <message>
        <source>Другие кнопки</source>
        <translation>More buttons</translation>
    </message>
    <message>
        <source>Чертежи...</source>
        <translation>Drawings...</translation>
    </message>
    <message>
        <source>Смета...</source>
        <translation>Estimate...</translation>
    </message>
    <message>
        <source>Раскрой...</source>
        <translation>Sheet layout...</translation>
    </message>
    <message>
        <source>Смета</source>
        <translation>Estimate</translation>
    </message>
    <message>
        <source>Картинка</source>
        <translation>Picture</translation>
    </message>
    <message>
        <source>3D-модель</source>
        <translation>3D model</translation>
    </message>
    <message>
        <source>Двери-купе...</source>
        <translation>Sliding doors...</translation>
    </message>
    <message>
        <source>Настройки...</source>
        <translation>Settings...</translation>
    </message>
    <message>
        <source>Показать всё</source>
        <translation>Show all</translation>
    </message>
    <message>
        <source>Спереди</source>
        <translation>Front</translation>
    </message>
    <message>
        <source>Сверху</source>
        <translation>Top</translation>
    </message>
    <message>
        <source>Три четверти</source>
        <translation>Three-quarter</translation>
    </message>
    <message>
        <source>Открыть пример</source>
        <translation>Open example</translation>
    </message>
    <message>
        <source>Вид сцены</source>
        <translation>Scene view</translation>
    </message>
</context>
<context>
    <name>NewsDialog</name>
    <message>
        <source>Новости Quelt Software</source>
        <translation>Quelt Software news</translation>
    </message>
    <message>
        <source>Следить за новыми продуктами и акциями</source>
        <translation>Follow new products and offers</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>ObjectsPageActions</name>
    <message>
        <source>Чтобы добавить элемент, перетащите его на эскиз шкафа.</source>
        <translation>To add an element, drag it onto the wardrobe sketch.</translation>
    </message>
    <message>
        <source>Позиция</source>
        <translation>Position</translation>
    </message>
    <message>
        <source>Размеры</source>
        <translation>Dimensions</translation>
    </message>
    <message>
        <source>Размеры элемента (рассчитываются  автоматически)</source>
        <translation>Element size (calculated automatically)</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Удалить элемент</source>
        <translation>Delete element</translation>
    </message>
</context>
<context>
    <name>PageFormat</name>
    <message>
        <source>Фото 10 × 15 см</source>
        <translation>Photo 10 × 15 cm</translation>
    </message>
    <message>
        <source>Фото 13 × 18 см</source>
        <translation>Photo 13 × 18 cm</translation>
    </message>
</context>
<context>
    <name>PageFormatsEditor</name>
    <message>
        <source>Бумага</source>
        <translation>Paper</translation>
    </message>
    <message>
        <source>Форматы:</source>
        <translation>Formats:</translation>
    </message>
    <message>
        <source>Добавить</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>Удалить</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>Параметры:</source>
        <translation>Options:</translation>
    </message>
    <message>
        <source>см</source>
        <translation>cm</translation>
    </message>
    <message>
        <source>мм</source>
        <translation>mm</translation>
    </message>
    <message>
        <source>пиксели</source>
        <translation>pixels</translation>
    </message>
    <message>
        <source>дюймы</source>
        <translation>inches</translation>
    </message>
    <message>
        <source>Единицы ширины</source>
        <translation>Width units</translation>
    </message>
    <message>
        <source>Единицы высоты</source>
        <translation>Height units</translation>
    </message>
    <message>
        <source>Название:</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>Ширина:</source>
        <translation>Width:</translation>
    </message>
    <message>
        <source>Высота:</source>
        <translation>Height:</translation>
    </message>
    <message>
        <source>Просмотр:</source>
        <translation>Preview:</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Новый формат</source>
        <translation>New format</translation>
    </message>
    <message>
        <source>Удалить выбранный формат бумаги?</source>
        <translation>Delete the selected paper format?</translation>
    </message>
    <message>
        <source>Не удалось сохранить форматы бумаги в файл %1.</source>
        <translation>Could not save the paper formats to the file %1.</translation>
    </message>
    <message>
        <source>Форматы бумаги были изменены. Сохранить изменения?</source>
        <translation>The paper formats have changed. Save the changes?</translation>
    </message>
</context>
<context>
    <name>PanelDrilling</name>
    <message>
        <source>конфирмат</source>
        <translation>confirmat screw</translation>
    </message>
    <message>
        <source>эксцентрик</source>
        <translation>cam fitting</translation>
    </message>
    <message>
        <source>шкант</source>
        <translation>dowel</translation>
    </message>
    <message>
        <source>Соединение %1 длиной %2 мм короче %3 мм: один крепёж посередине.</source>
        <translation>Joint %1 is %2 mm long, shorter than %3 mm: one fixing in the middle.</translation>
    </message>
    <message>
        <source>полкодержатель</source>
        <translation>shelf support</translation>
    </message>
    <message>
        <source>штангодержатель</source>
        <translation>rod holder</translation>
    </message>
    <message>
        <source>направляющая ящика</source>
        <translation>drawer runner</translation>
    </message>
    <message>
        <source>направляющей дверей</source>
        <translation>of the door track</translation>
    </message>
    <message>
        <source>направляющая дверей</source>
        <translation>door track</translation>
    </message>
    <message>
        <source>«%1 %2»: отверстие ⌀%3 (%4) в точке %5; %6</source>
        <translation>&quot;%1 %2&quot;: hole ⌀%3 (%4) at %5; %6</translation>
    </message>
    <message>
        <source>пропущено: ближе %1 мм к краю детали</source>
        <translation>skipped: closer than %1 mm to the part edge</translation>
    </message>
    <message>
        <source>пропущено: ближе %1 мм к отверстию «%2»</source>
        <translation>skipped: closer than %1 mm to the hole &quot;%2&quot;</translation>
    </message>
</context>
<context>
    <name>PanelSheets</name>
    <message>
        <source>Детали</source>
        <translation>Parts</translation>
    </message>
    <message>
        <source>%1, %2 мм, М 1:%3</source>
        <translation>%1, %2 mm, scale 1:%3</translation>
    </message>
    <message>
        <source>кромка %1</source>
        <translation>band %1</translation>
    </message>
    <message>
        <source>волокна</source>
        <translation>grain</translation>
    </message>
</context>
<context>
    <name>PriceList</name>
    <message>
        <source>обратная косая черта допустима только перед | или \</source>
        <translation>a backslash is allowed only before | or \</translation>
    </message>
    <message>
        <source>пустое наименование</source>
        <translation>empty name</translation>
    </message>
    <message>
        <source>управляющий символ в наименовании</source>
        <translation>control character in the name</translation>
    </message>
    <message>
        <source>пробелы в начале или в конце наименования</source>
        <translation>spaces at the start or end of the name</translation>
    </message>
    <message>
        <source>%1 «%2» не число с точкой и не более чем двумя знаками после неё (до %3 цифр до точки)</source>
        <translation>%1 &quot;%2&quot; is not a number with a decimal point and at most two digits after it (up to %3 digits before the point)</translation>
    </message>
    <message>
        <source>ожидается «%1»</source>
        <translation>expected &quot;%1&quot;</translation>
    </message>
    <message>
        <source>неизвестный вид записи «%1»</source>
        <translation>unknown record kind &quot;%1&quot;</translation>
    </message>
    <message>
        <source>цена</source>
        <translation>price</translation>
    </message>
    <message>
        <source>версия формата «%1» не поддерживается (ожидается %2)</source>
        <translation>format version &quot;%1&quot; is not supported (%2 expected)</translation>
    </message>
    <message>
        <source>currency | знак</source>
        <translation>currency | symbol</translation>
    </message>
    <message>
        <source>знак валюты длиннее 8 символов</source>
        <translation>currency symbol longer than 8 characters</translation>
    </message>
    <message>
        <source> | проценты</source>
        <translation> | percent</translation>
    </message>
    <message>
        <source>процент</source>
        <translation>percentage</translation>
    </message>
    <message>
        <source>board | материал | толщина | m2 или sheet ДxШ | цена</source>
        <translation>board | material | thickness | m2 or sheet LxW | price</translation>
    </message>
    <message>
        <source>толщина</source>
        <translation>thickness</translation>
    </message>
    <message>
        <source>единица «%1» не m2 и не sheet ДxШ (мм, до %2)</source>
        <translation>unit &quot;%1&quot; is neither m2 nor sheet LxW (mm, up to %2)</translation>
    </message>
    <message>
        <source>band | толщина | цена за метр</source>
        <translation>band | thickness | price per metre</translation>
    </message>
    <message>
        <source> | цена</source>
        <translation> | price</translation>
    </message>
    <message>
        <source>fitting | наименование | pc или m | цена</source>
        <translation>fitting | name | pc or m | price</translation>
    </message>
    <message>
        <source>единица «%1» не pc и не m</source>
        <translation>unit &quot;%1&quot; is neither pc nor m</translation>
    </message>
    <message>
        <source>labour | part, cut или band | цена</source>
        <translation>labour | part, cut or band | price</translation>
    </message>
    <message>
        <source>работа «%1» не part, не cut и не band</source>
        <translation>labour &quot;%1&quot; is not part, cut or band</translation>
    </message>
    <message>
        <source>extra | наименование | цена</source>
        <translation>extra | name | price</translation>
    </message>
    <message>
        <source>толщина 0</source>
        <translation>thickness 0</translation>
    </message>
    <message>
        <source>файл больше %1 байт</source>
        <translation>the file is larger than %1 bytes</translation>
    </message>
    <message>
        <source>в файле нулевой байт: это не текст</source>
        <translation>the file has a zero byte: it is not text</translation>
    </message>
    <message>
        <source>файл не в кодировке UTF-8</source>
        <translation>the file is not in UTF-8</translation>
    </message>
    <message>
        <source>строка %1: %2</source>
        <translation>line %1: %2</translation>
    </message>
    <message>
        <source>концы строк то CR LF, то LF</source>
        <translation>line ends mix CR LF and LF</translation>
    </message>
    <message>
        <source>символ CR внутри строки</source>
        <translation>CR character inside a line</translation>
    </message>
    <message>
        <source>строка длиннее %1 символов</source>
        <translation>line longer than %1 characters</translation>
    </message>
    <message>
        <source>записей больше %1</source>
        <translation>more than %1 records</translation>
    </message>
    <message>
        <source>первая запись не «morvane-prices | 1»</source>
        <translation>the first record is not &quot;morvane-prices | 1&quot;</translation>
    </message>
    <message>
        <source>заголовок повторён</source>
        <translation>the header is repeated</translation>
    </message>
    <message>
        <source>повтор цены: %1</source>
        <translation>duplicate price: %1</translation>
    </message>
    <message>
        <source>нет записи «morvane-prices | 1»: это не прайс-лист</source>
        <translation>no &quot;morvane-prices | 1&quot; record: this is not a price list</translation>
    </message>
    <message>
        <source>%1: файл не открывается (%2)</source>
        <translation>%1: the file cannot be opened (%2)</translation>
    </message>
    <message>
        <source>заголовок «morvane-prices | 1» должен быть первой записью, и только один</source>
        <translation>the header &quot;morvane-prices | 1&quot; must be the first record, and the only one</translation>
    </message>
    <message>
        <source>нет заголовка «morvane-prices | 1»</source>
        <translation>no &quot;morvane-prices | 1&quot; header</translation>
    </message>
</context>
<context>
    <name>PriceListDialog</name>
    <message>
        <source>Цены</source>
        <translation>Prices</translation>
    </message>
    <message>
        <source>Вид: board — плита за м² (m2) или за лист (sheet ДЛИНАxШИРИНА: считать целыми листами), band — кромка за метр, door — двери за м² фасада, rail — направляющие за метр, fitting — фурнитура за штуку (pc) или метр (m), labour — работа (part, cut, band), extra — постоянная строка; vat, markup, waste, assembly — проценты; currency — знак валюты. Числа с точкой.</source>
        <translation>Kind: board — board per m² (m2) or per sheet (sheet LENGTHxWIDTH: counted in whole sheets), band — edge band per metre, door — doors per m² of front, rail — door tracks per metre, fitting — fittings per piece (pc) or per metre (m), labour — work (part, cut, band), extra — a fixed line; vat, markup, waste, assembly — percentages; currency — the currency symbol. Numbers with a decimal point.</translation>
    </message>
    <message>
        <source>Вид</source>
        <translation>Kind</translation>
    </message>
    <message>
        <source>Наименование</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>Толщина, мм</source>
        <translation>Thickness, mm</translation>
    </message>
    <message>
        <source>Единица</source>
        <translation>Unit</translation>
    </message>
    <message>
        <source>Цена или %</source>
        <translation>Price or %</translation>
    </message>
    <message>
        <source>Добавить строку</source>
        <translation>Add row</translation>
    </message>
    <message>
        <source>Удалить строку</source>
        <translation>Delete row</translation>
    </message>
    <message>
        <source>Цены не прочитаны: %1</source>
        <translation>Could not read the prices: %1</translation>
    </message>
    <message>
        <source>Исправьте файл в текстовом редакторе.</source>
        <translation>Correct the file in a text editor.</translation>
    </message>
    <message>
        <source>Строка %1: вид «%2» не из списка выше</source>
        <translation>Row %1: kind &quot;%2&quot; is not in the list above</translation>
    </message>
    <message>
        <source>Строка %1: %2</source>
        <translation>Row %1: %2</translation>
    </message>
</context>
<context>
    <name>PrintCommand</name>
    <message>
        <source>Не удалось подготовить изображение для печати, возможно, не хватает памяти.</source>
        <translation>Could not prepare the picture for printing; there may not be enough memory.</translation>
    </message>
</context>
<context>
    <name>PrintDialog</name>
    <message>
        <source>Печать</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Пожалуйста, подождите...</source>
        <translation>Please wait...</translation>
    </message>
    <message>
        <source>Предыдущая страница</source>
        <translation>Previous page</translation>
    </message>
    <message>
        <source>Страница</source>
        <translation>Page</translation>
    </message>
    <message>
        <source>Следующая страница</source>
        <translation>Next page</translation>
    </message>
    <message>
        <source>Принтер:</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>Свойства</source>
        <translation>Properties</translation>
    </message>
    <message>
        <source>Бумага:</source>
        <translation>Paper:</translation>
    </message>
    <message>
        <source>Настройка</source>
        <translation>Set up</translation>
    </message>
    <message>
        <source>Альбомная</source>
        <translation>Landscape</translation>
    </message>
    <message>
        <source>Книжная</source>
        <translation>Portrait</translation>
    </message>
    <message>
        <source>Ориентация:</source>
        <translation>Orientation:</translation>
    </message>
    <message>
        <source>Копии:</source>
        <translation>Copies:</translation>
    </message>
    <message>
        <source>Нет</source>
        <translation>None</translation>
    </message>
    <message>
        <source>Обычные</source>
        <translation>Plain</translation>
    </message>
    <message>
        <source>Крестики</source>
        <translation>Crosses</translation>
    </message>
    <message>
        <source>Линии</source>
        <translation>Lines</translation>
    </message>
    <message>
        <source>Количество:</source>
        <translation>Count:</translation>
    </message>
    <message>
        <source>Маркеры обрезки:</source>
        <translation>Crop marks:</translation>
    </message>
    <message>
        <source>Поля (миллиметры):</source>
        <translation>Margins (millimetres):</translation>
    </message>
    <message>
        <source>Верхнее:</source>
        <translation>Top:</translation>
    </message>
    <message>
        <source>Нижнее:</source>
        <translation>Bottom:</translation>
    </message>
    <message>
        <source>Левое:</source>
        <translation>Left:</translation>
    </message>
    <message>
        <source>Правое:</source>
        <translation>Right:</translation>
    </message>
    <message>
        <source>Отступы между копиями:</source>
        <translation>Gaps between copies:</translation>
    </message>
    <message>
        <source>Сохранить макет как...</source>
        <translation>Save the layout as...</translation>
    </message>
    <message>
        <source>&amp;Печать</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Файл в формате PDF</source>
        <translation>PDF file</translation>
    </message>
    <message>
        <source>Файл в формате TIFF</source>
        <translation>TIFF file</translation>
    </message>
    <message>
        <source>Файлы PNG</source>
        <translation>PNG files</translation>
    </message>
    <message>
        <source>Файлы JPEG (качество %1%)</source>
        <translation>JPEG files (quality %1%)</translation>
    </message>
    <message>
        <source>Поля не оставляют на странице места для печати. Уменьшите поля.</source>
        <translation>The margins leave no room to print on the page. Make the margins smaller.</translation>
    </message>
    <message>
        <source>Создание страниц</source>
        <translation>Creating pages</translation>
    </message>
    <message>
        <source>Завершение</source>
        <translation>Finishing</translation>
    </message>
    <message>
        <source>Принтеры не найдены. Печать невозможна.</source>
        <translation>No printers found. Printing is not possible.</translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation>Printing...</translation>
    </message>
    <message>
        <source>Не удалось напечатать.</source>
        <translation>Printing failed.</translation>
    </message>
    <message>
        <source>Файлы страниц уже существуют: %1. Заменить их?</source>
        <translation>The page files already exist: %1. Replace them?</translation>
    </message>
    <message>
        <source>Сохранение...</source>
        <translation>Saving...</translation>
    </message>
    <message>
        <source>Подготовка...</source>
        <translation>Preparing...</translation>
    </message>
    <message>
        <source>Не удалось сохранить макет в файл %1.</source>
        <translation>Could not save the layout to the file %1.</translation>
    </message>
    <message>
        <source>Файлы PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Файлы TIFF (*.tiff *.tif)</source>
        <translation>TIFF files (*.tiff *.tif)</translation>
    </message>
    <message>
        <source>Файлы PNG (*.png)</source>
        <translation>PNG files (*.png)</translation>
    </message>
    <message>
        <source>Файлы JPG (*.jpg *.jpeg)</source>
        <translation>JPG files (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>из</source>
        <translation>of</translation>
    </message>
    <message>
        <source>Белый фон</source>
        <translation>White background</translation>
    </message>
    <message>
        <source>Не удалось подготовить изображение для печати, возможно, не хватает памяти.</source>
        <translation>Could not prepare the picture for printing; there may not be enough memory.</translation>
    </message>
</context>
<context>
    <name>PrintProgress</name>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PrinterOptionsDialog</name>
    <message>
        <source>Свойства принтера «%1»</source>
        <translation>Printer &quot;%1&quot; properties</translation>
    </message>
    <message>
        <source>Драйвер этого принтера не предлагает своих параметров.</source>
        <translation>The driver of this printer offers no settings of its own.</translation>
    </message>
    <message>
        <source>ОК</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>PrivateXServer</name>
    <message>
        <source>нет X-сервера (DISPLAY) и не найден Xvfb, чтобы запустить свой</source>
        <translation>no X server (DISPLAY) and no Xvfb found to start one</translation>
    </message>
    <message>
        <source>не удалось запустить Xvfb</source>
        <translation>could not start Xvfb</translation>
    </message>
    <message>
        <source>Xvfb не сообщил номер дисплея</source>
        <translation>Xvfb did not report its display number</translation>
    </message>
</context>
<context>
    <name>ProjectActions</name>
    <message>
        <source>Файлы проектов (*.wprj)</source>
        <translation>Project files (*.wprj)</translation>
    </message>
    <message>
        <source>Файлы DAE (*.dae)</source>
        <translation>DAE files (*.dae)</translation>
    </message>
    <message>
        <source>Файлы glTF (*.glb)</source>
        <translation>glTF files (*.glb)</translation>
    </message>
    <message>
        <source>Новый проект</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Проект был изменен. Сохранить изменения?</source>
        <translation>The project has changed. Save the changes?</translation>
    </message>
    <message>
        <source>Не удалось открыть проект</source>
        <translation>Could not open the project</translation>
    </message>
    <message>
        <source>Не удалось сохранить проект</source>
        <translation>Could not save the project</translation>
    </message>
    <message>
        <source>Не удалось экспортировать проект</source>
        <translation>Could not export the project</translation>
    </message>
    <message>
        <source>Найден несохранённый проект от %1. Восстановить?</source>
        <translation>An unsaved project from %1 was found. Restore it?</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>Создание изображения...</source>
        <translation>Creating the picture...</translation>
    </message>
    <message>
        <source>Нет страниц</source>
        <translation>No pages</translation>
    </message>
    <message>
        <source>Не удалось начать запись PDF</source>
        <translation>Could not start writing the PDF</translation>
    </message>
    <message>
        <source>Не удалось добавить страницу PDF</source>
        <translation>Could not add a PDF page</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>Не удалось начать печать на принтере %1</source>
        <translation>Could not start printing on the printer %1</translation>
    </message>
    <message>
        <source>Принтер %1 не принял новую страницу</source>
        <translation>The printer %1 did not accept a new page</translation>
    </message>
    <message>
        <source>Принтер %1 не принял задание: %2</source>
        <translation>The printer %1 did not accept the job: %2</translation>
    </message>
    <message>
        <source>Не удалось создать файл %1</source>
        <translation>Could not create the file %1</translation>
    </message>
    <message>
        <source>Не удалось записать страницу %1 в файл %2</source>
        <translation>Could not write page %1 to the file %2</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1</source>
        <translation>Could not write the file %1</translation>
    </message>
</context>
<context>
    <name>ReviewDialog</name>
    <message>
        <source>Оставьте ваш отзыв о программе</source>
        <translation>Leave a review of the program</translation>
    </message>
    <message>
        <source>Вам нравится %1?</source>
        <translation>Do you like %1?</translation>
    </message>
    <message>
        <source>Помогите нам сделать программу ещё лучше, оставив свой отзыв или предложив новые функции.</source>
        <translation>Help us make the program even better by leaving a review or suggesting new features.</translation>
    </message>
    <message>
        <source>Не показывать это окно</source>
        <translation>Don&apos;t show this window again</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>Добавить отзыв</source>
        <translation>Write a review</translation>
    </message>
    <message>
        <source>Предложить новую функцию</source>
        <translation>Suggest a new feature</translation>
    </message>
</context>
<context>
    <name>SafeSaveFile</name>
    <message>
        <source>записаны не все данные</source>
        <translation>not all data were written</translation>
    </message>
</context>
<context>
    <name>SaveImageDialog</name>
    <message>
        <source>Максимальное разрешение</source>
        <translation>Maximum resolution</translation>
    </message>
    <message>
        <source>Среднее разрешение</source>
        <translation>Medium resolution</translation>
    </message>
    <message>
        <source>Обычное разрешение</source>
        <translation>Normal resolution</translation>
    </message>
    <message>
        <source>Сохранить как изображение</source>
        <translation>Save as picture</translation>
    </message>
    <message>
        <source>Показывать двери</source>
        <translation>Show doors</translation>
    </message>
    <message>
        <source>Показывать размеры</source>
        <translation>Show dimensions</translation>
    </message>
    <message>
        <source>Сохранить</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Сохранить в формате JPG</source>
        <translation>Save as JPG</translation>
    </message>
    <message>
        <source>Сохранить в формате PNG</source>
        <translation>Save as PNG</translation>
    </message>
    <message>
        <source>Сохранить в формате BMP</source>
        <translation>Save as BMP</translation>
    </message>
    <message>
        <source>Другое разрешение</source>
        <translation>Other resolution</translation>
    </message>
    <message>
        <source>Новый проект</source>
        <translation>New project</translation>
    </message>
    <message>
        <source>Не удалось сохранить как изображение, возможно, требуется изменить параметры.</source>
        <translation>Could not save as a picture; the settings may need to be changed.</translation>
    </message>
    <message>
        <source>Файлы JPG (*.jpg *.jpeg)</source>
        <translation>JPG files (*.jpg *.jpeg)</translation>
    </message>
    <message>
        <source>Файлы PNG (*.png)</source>
        <translation>PNG files (*.png)</translation>
    </message>
    <message>
        <source>Файлы BMP (*.bmp)</source>
        <translation>BMP files (*.bmp)</translation>
    </message>
    <message>
        <source>Белый фон</source>
        <translation>White background</translation>
    </message>
</context>
<context>
    <name>SettingsDialog</name>
    <message>
        <source> мм</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Настройки</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>Предупреждения</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Наименьшая ширина двери:</source>
        <translation>Narrowest door:</translation>
    </message>
    <message>
        <source>Наибольшая ширина двери:</source>
        <translation>Widest door:</translation>
    </message>
    <message>
        <source>Наименьшая ширина двери</source>
        <translation>Narrowest door</translation>
    </message>
    <message>
        <source>Наибольшая ширина двери</source>
        <translation>Widest door</translation>
    </message>
</context>
<context>
    <name>SheetDrawing</name>
    <message>
        <source>%1, %2 мм</source>
        <translation>%1, %2 mm</translation>
    </message>
    <message>
        <source>%1 %2 × %3 мм: деталей %4, использовано %5 %, отходы %6 м², резов %7, длина резов %8 м</source>
        <translation>%1 %2 × %3 mm: %4 parts, %5 % used, waste %6 m², %7 cuts, cut length %8 m</translation>
    </message>
    <message>
        <source>Обрезок</source>
        <translation>Offcut</translation>
    </message>
    <message>
        <source>Лист</source>
        <translation>Sheet</translation>
    </message>
    <message>
        <source>%1: листов %2, использовано %3 %, отходы %4 м², резов %5, длина резов %6 м</source>
        <translation>%1: %2 sheets, %3 % used, waste %4 m², %5 cuts, cut length %6 m</translation>
    </message>
</context>
<context>
    <name>SheetLayoutDialog</name>
    <message>
        <source>Раскрой</source>
        <translation>Sheet layout</translation>
    </message>
    <message>
        <source>Не удалось создать файл запаса листов: %1</source>
        <translation>Could not create the sheet stock file: %1</translation>
    </message>
    <message>
        <source> Взяты листы по умолчанию.</source>
        <translation> The default sheets are used.</translation>
    </message>
    <message>
        <source>Листы</source>
        <translation>Sheets</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>2</source>
        <translation>2</translation>
    </message>
    <message>
        <source>3</source>
        <translation>3</translation>
    </message>
    <message>
        <source>4</source>
        <translation>4</translation>
    </message>
    <message>
        <source>без ограничения</source>
        <translation>unlimited</translation>
    </message>
    <message>
        <source>Направлений резов:</source>
        <translation>Cut stages:</translation>
    </message>
    <message>
        <source>вдоль листа</source>
        <translation>along the sheet</translation>
    </message>
    <message>
        <source>поперёк листа</source>
        <translation>across the sheet</translation>
    </message>
    <message>
        <source>Первый рез:</source>
        <translation>First cut:</translation>
    </message>
    <message>
        <source>быстрый</source>
        <translation>quick</translation>
    </message>
    <message>
        <source>обычный</source>
        <translation>normal</translation>
    </message>
    <message>
        <source>долгий</source>
        <translation>thorough</translation>
    </message>
    <message>
        <source>Поиск:</source>
        <translation>Search:</translation>
    </message>
    <message>
        <source>Сначала обрезки со склада</source>
        <translation>Stock offcuts first</translation>
    </message>
    <message>
        <source>Рассчитать</source>
        <translation>Calculate</translation>
    </message>
    <message>
        <source>Пропил %1 мм, обзол %2 мм, деловой обрезок от %3 × %4 мм</source>
        <translation>Kerf %1 mm, edge trim %2 mm, usable offcut from %3 × %4 mm</translation>
    </message>
    <message>
        <source>Печать...</source>
        <translation>Print...</translation>
    </message>
    <message>
        <source>Сохранить PDF...</source>
        <translation>Save PDF...</translation>
    </message>
    <message>
        <source>Сохранить CSV...</source>
        <translation>Save CSV...</translation>
    </message>
    <message>
        <source>%1 — лист %2 из %3, %4 %</source>
        <translation>%1 — sheet %2 of %3, %4 %</translation>
    </message>
    <message>
        <source>Поиск прерван: показан лучший найденный раскрой.</source>
        <translation>Search stopped: the best layout found so far is shown.</translation>
    </message>
    <message>
        <source>Не помещаются ни на один лист: детали %1.</source>
        <translation>Parts that fit on no sheet: %1.</translation>
    </message>
    <message>
        <source>В списке деталей нет панелей для раскроя.</source>
        <translation>The cut list has no panels to lay out.</translation>
    </message>
    <message>
        <source>Раскрой: %1</source>
        <translation>Sheet layout: %1</translation>
    </message>
    <message>
        <source>Файлы CSV (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>Сохранено: %1</source>
        <translation>Saved: %1</translation>
    </message>
    <message>
        <source>Не удалось записать файл %1: %2</source>
        <translation>Could not write the file %1: %2</translation>
    </message>
    <message>
        <source>Файлы PDF (*.pdf)</source>
        <translation>PDF files (*.pdf)</translation>
    </message>
    <message>
        <source>Отправлено на печать</source>
        <translation>Sent to the printer</translation>
    </message>
    <message>
        <source>Не удалось напечатать</source>
        <translation>Printing failed</translation>
    </message>
</context>
<context>
    <name>SheetLayoutPrint</name>
    <message>
        <source>%1 — %2, лист %3 из %4</source>
        <translation>%1 — %2, sheet %3 of %4</translation>
    </message>
    <message>
        <source>Не удалось записать файл «%1».</source>
        <translation>Could not write the file &quot;%1&quot;.</translation>
    </message>
</context>
<context>
    <name>SheetStockFile</name>
    <message>
        <source>неизвестная запись «%1» (ожидаются kerf, trim, min offcut, sheet, offcut)</source>
        <translation>unknown record &quot;%1&quot; (expected kerf, trim, min offcut, sheet, offcut)</translation>
    </message>
    <message>
        <source>в записи «%1» не хватает полей</source>
        <translation>too few fields in the record &quot;%1&quot;</translation>
    </message>
    <message>
        <source>лишнее поле «%1»</source>
        <translation>extra field &quot;%1&quot;</translation>
    </message>
    <message>
        <source>«%1» — не число (десятичный разделитель — точка)</source>
        <translation>&quot;%1&quot; is not a number (the decimal separator is a point)</translation>
    </message>
    <message>
        <source>число «%1» вне допустимых пределов</source>
        <translation>the number &quot;%1&quot; is out of range</translation>
    </message>
    <message>
        <source>запись «%1» повторяется</source>
        <translation>the record &quot;%1&quot; is repeated</translation>
    </message>
    <message>
        <source>строка не является текстом в UTF-8</source>
        <translation>the line is not UTF-8 text</translation>
    </message>
    <message>
        <source>Файл запаса листов «%1», строка %2: %3.</source>
        <translation>Sheet stock file &quot;%1&quot;, line %2: %3.</translation>
    </message>
    <message>
        <source>Не удалось открыть файл запаса листов «%1»: %2.</source>
        <translation>Could not open the sheet stock file &quot;%1&quot;: %2.</translation>
    </message>
    <message>
        <source>Файл запаса листов «%1» слишком велик.</source>
        <translation>The sheet stock file &quot;%1&quot; is too large.</translation>
    </message>
</context>
<context>
    <name>TextureImportWizard</name>
    <message>
        <source>Добавление своих материалов</source>
        <translation>Adding your own materials</translation>
    </message>
    <message>
        <source>Категория %1</source>
        <translation>Category %1</translation>
    </message>
    <message>
        <source>Назад</source>
        <translation>Back</translation>
    </message>
    <message>
        <source>Далее</source>
        <translation>Next</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Выберите изображение материала:</source>
        <translation>Choose the picture of the material:</translation>
    </message>
    <message>
        <source>Выберите масштаб по умолчанию и режим отображения:</source>
        <translation>Choose the default scale and the display mode:</translation>
    </message>
    <message>
        <source>Масштаб:</source>
        <translation>Scale:</translation>
    </message>
    <message>
        <source>Масштаб</source>
        <translation>Scale</translation>
    </message>
    <message>
        <source>Убрать стыки материала</source>
        <translation>Hide the seams of the material</translation>
    </message>
    <message>
        <source>Все изображения (%1)</source>
        <translation>All pictures (%1)</translation>
    </message>
    <message>
        <source>Готово</source>
        <translation>Finish</translation>
    </message>
    <message>
        <source>Выбрать другое изображение...</source>
        <translation>Choose another picture...</translation>
    </message>
    <message>
        <source>Выбрать изображение...</source>
        <translation>Choose a picture...</translation>
    </message>
    <message>
        <source>Не удалось загрузить файл изображения, возможно он имеет неверный формат или поврежден.</source>
        <translation>Could not load the picture file; it may have a wrong format or be damaged.</translation>
    </message>
    <message>
        <source>папку нельзя создать: %1</source>
        <translation>the folder cannot be created: %1</translation>
    </message>
    <message>
        <source>Не удалось сохранить материал</source>
        <translation>Could not save the material</translation>
    </message>
</context>
<context>
    <name>ThumbnailBrowser</name>
    <message>
        <source>Материалы</source>
        <translation>Materials</translation>
    </message>
</context>
<context>
    <name>UnitEdits</name>
    <message>
        <source> мм</source>
        <translation> mm</translation>
    </message>
    <message>
        <source> см</source>
        <translation> cm</translation>
    </message>
    <message>
        <source>Значение %1 должно находиться в пределах</source>
        <translation>The value of %1 must lie in the range</translation>
    </message>
    <message>
        <source>от %1 до %2 </source>
        <translation>from %1 to %2 </translation>
    </message>
</context>
<context>
    <name>UpdateDialog</name>
    <message>
        <source>Обновление</source>
        <translation>Update</translation>
    </message>
    <message>
        <source>Проверка наличия обновлений...</source>
        <translation>Checking for updates...</translation>
    </message>
    <message>
        <source>Отмена</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Доступна новая версия для скачивания...</source>
        <translation>A new version is available for download...</translation>
    </message>
    <message>
        <source>Скачать обновление</source>
        <translation>Download the update</translation>
    </message>
    <message>
        <source>Напомнить позже</source>
        <translation>Remind me later</translation>
    </message>
    <message>
        <source>Не удалось проверить обновления...</source>
        <translation>Could not check for updates...</translation>
    </message>
    <message>
        <source>Вы используете самую последнюю версию.</source>
        <translation>You are using the latest version.</translation>
    </message>
    <message>
        <source>Закрыть</source>
        <translation>Close</translation>
    </message>
</context>
<context>
    <name>WarningsStrip</name>
    <message>
        <source>Предупреждения</source>
        <translation>Warnings</translation>
    </message>
    <message>
        <source>Щелчок по предупреждению выделяет его элемент</source>
        <translation>Click a warning to select its element</translation>
    </message>
</context>
<context>
    <name>Xcb</name>
    <message>
        <source>переменная DISPLAY не задана</source>
        <translation>the DISPLAY variable is not set</translation>
    </message>
    <message>
        <source>X-сервер %1 недоступен</source>
        <translation>X server %1 is not reachable</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>Версия OPENGL не поддерживается программой. <byte value="xd"/>
Приложение будет закрыто.</source>
        <translation>This OpenGL version is not supported by the program. <byte value="xd"/>
The application will be closed.</translation>
    </message>
</context>
</TS>
