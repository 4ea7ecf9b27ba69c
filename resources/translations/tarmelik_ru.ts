<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ru_RU" sourcelanguage="et_EE">
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Fail</source>
        <translation>&amp;Файл</translation>
    </message>
    <message>
        <source>&amp;Avame ruvask</source>
        <translation>&amp;Открыть серию</translation>
    </message>
    <message>
        <source>&amp;Salvesta tulemused…</source>
        <translation>&amp;Сохранить результаты…</translation>
    </message>
    <message>
        <source>&amp;Esita töö…</source>
        <translation>Сд&amp;ать работу…</translation>
    </message>
    <message>
        <source>&amp;Klassi tulemused…</source>
        <translation>Результаты &amp;класса…</translation>
    </message>
    <message>
        <source>Laadi &amp;uuesti</source>
        <translation>&amp;Перезагрузить</translation>
    </message>
    <message>
        <source>Vastuste &amp;tabel</source>
        <translation>&amp;Таблица ответов</translation>
    </message>
    <message>
        <source>T&amp;rükkimine</source>
        <translation>Пе&amp;чать</translation>
    </message>
    <message>
        <source>&amp;Ülesannete lehed…</source>
        <translation>&amp;Листы заданий…</translation>
    </message>
    <message>
        <source>Ekspordi &amp;Moodle&apos;i…</source>
        <translation>Экспорт в &amp;Moodle…</translation>
    </message>
    <message>
        <source>Va&amp;likud</source>
        <translation>&amp;Настройки</translation>
    </message>
    <message>
        <source>&amp;Väljumine</source>
        <translation>В&amp;ыход</translation>
    </message>
    <message>
        <source>&amp;Abi</source>
        <translation>&amp;Справка</translation>
    </message>
    <message>
        <source>&amp;Kasutusjuhend</source>
        <translation>&amp;Руководство пользователя</translation>
    </message>
    <message>
        <source>&amp;Programmist</source>
        <translation>&amp;О программе</translation>
    </message>
    <message>
        <source>Seeria &amp;hoiatused…</source>
        <translation>Пре&amp;дупреждения серии…</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Valikud</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Katkestame</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Katkesta</source>
        <translation>Отмена</translation>
    </message>
    <message>
        <source>Vaikimisi tüvenumbreid:</source>
        <translation>Значащих цифр:</translation>
    </message>
    <message>
        <source>Kirja suurus:</source>
        <translation>Размер шрифта:</translation>
    </message>
    <message>
        <source>pt</source>
        <translation>пт</translation>
    </message>
    <message>
        <source>Joonte tihedus tabelis:</source>
        <translation>Линия в таблице через:</translation>
    </message>
    <message>
        <source>Lubatud hälve:</source>
        <translation>Допуск:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>&amp;Keel:</source>
        <translation>&amp;Язык:</translation>
    </message>
    <message>
        <source>Töölaua keel</source>
        <translation>Как в системе</translation>
    </message>
    <message>
        <source>Kontrolltöös määrab tüvenumbrid ja hälbe õpetaja.</source>
        <translation>В контрольной работе значащие цифры и допуск задаёт учитель.</translation>
    </message>
    <message>
        <source>Lubatud hälbe määrab seeria.</source>
        <translation>Допуск задаёт серия.</translation>
    </message>
    <message>
        <source>Õpilase nimi</source>
        <translation>Имя ученика</translation>
    </message>
    <message>
        <source>Kirjutage oma &amp;nimi:</source>
        <translation>Введите своё &amp;имя:</translation>
    </message>
    <message>
        <source>Töö on esitamata</source>
        <translation>Работа не сдана</translation>
    </message>
    <message>
        <source>Esitada töö enne lõpetamist?</source>
        <translation>Сдать работу перед выходом?</translation>
    </message>
    <message>
        <source>&amp;Esita</source>
        <translation>&amp;Сдать</translation>
    </message>
    <message>
        <source>&amp;Lõpeta esitamata</source>
        <translation>&amp;Выйти, не сдавая</translation>
    </message>
    <message>
        <source>Avame ruvask</source>
        <translation>Открыть серию</translation>
    </message>
    <message>
        <source>Faili &amp;Nimi:</source>
        <translation>&amp;Имя файла:</translation>
    </message>
    <message>
        <source>&amp;Kataloogid:</source>
        <translation>&amp;Папки:</translation>
    </message>
    <message>
        <source>Näi&amp;ta faile:</source>
        <translation>&amp;Тип файлов:</translation>
    </message>
    <message>
        <source>Ketta&amp;seadmed:</source>
        <translation>&amp;Диски:</translation>
    </message>
    <message>
        <source>&amp;Appi</source>
        <translation>Спр&amp;авка</translation>
    </message>
    <message>
        <source>Jama</source>
        <translation>Только чтение</translation>
    </message>
    <message>
        <source>Trükkimine</source>
        <translation>Печать</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Принтер:</translation>
    </message>
    <message>
        <source>Süsteemne</source>
        <translation>Системный</translation>
    </message>
    <message>
        <source>Trükkimisvahemik</source>
        <translation>Диапазон печати</translation>
    </message>
    <message>
        <source>&amp;Kõik</source>
        <translation>&amp;Все</translation>
    </message>
    <message>
        <source>&amp;Leheküljed</source>
        <translation>&amp;Страницы</translation>
    </message>
    <message>
        <source>alate&amp;s:</source>
        <translation>&amp;от:</translation>
    </message>
    <message>
        <source>k&amp;uni:</source>
        <translation>&amp;до:</translation>
    </message>
    <message>
        <source>K&amp;valiteet:</source>
        <translation>&amp;Качество:</translation>
    </message>
    <message>
        <source>&amp;Printer...</source>
        <translation>П&amp;ринтер...</translation>
    </message>
    <message>
        <source>K&amp;oopiad:</source>
        <translation>Ко&amp;пии:</translation>
    </message>
    <message>
        <source>Kü&amp;mnendkoma</source>
        <translation>Десятичная &amp;запятая</translation>
    </message>
    <message>
        <source>&amp;Variandid</source>
        <translation>Вариа&amp;нты</translation>
    </message>
    <message>
        <source>&amp;Klass:</source>
        <translation>&amp;Класс:</translation>
    </message>
    <message>
        <source>Kõrge ko&amp;ntrast</source>
        <translation>Высокий &amp;контраст</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Ülesanded (*.rvk)</source>
        <translation>Задания (*.rvk)</translation>
    </message>
    <message>
        <source>Kõik failid (*.*)</source>
        <translation>Все файлы (*.*)</translation>
    </message>
    <message>
        <source>Moodle&apos;i XML (*.xml)</source>
        <translation>Moodle XML (*.xml)</translation>
    </message>
    <message>
        <source>Tulemused (*.csv)</source>
        <translation>Результаты (*.csv)</translation>
    </message>
    <message>
        <source>Excel-tabel (*.xlsx)</source>
        <translation>Таблица Excel (*.xlsx)</translation>
    </message>
    <message>
        <source>CSV-tabel (*.csv)</source>
        <translation>Таблица CSV (*.csv)</translation>
    </message>
    <message>
        <source>Salvesta tabelina</source>
        <translation>Сохранить таблицей</translation>
    </message>
    <message>
        <source>Klassi tulemused: valige õpilaste tulemuste failid</source>
        <translation>Результаты класса: выберите файлы результатов учеников</translation>
    </message>
    <message>
        <source>Salvesta tulemused</source>
        <translation>Сохранить результаты</translation>
    </message>
    <message>
        <source>Ekspordi Moodle&apos;i</source>
        <translation>Экспорт в Moodle</translation>
    </message>
    <message>
        <source>Salvesta</source>
        <translation>Сохранить</translation>
    </message>
    <message>
        <source>Avame faili</source>
        <translation>Открыть файл</translation>
    </message>
    <message>
        <source>Kaust:</source>
        <translation>Папка:</translation>
    </message>
    <message>
        <source>Faili nimi:</source>
        <translation>Имя файла:</translation>
    </message>
    <message>
        <source>Faili tüüp:</source>
        <translation>Тип файла:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Katkestame</source>
        <translation>Отмена</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Ava seeria: Fail → Avame ruvask (Ctrl-O)</source>
        <translation>Откройте серию: Файл → Открыть серию (Ctrl-O)</translation>
    </message>
    <message>
        <source>Viimati avatud (Fail → number):</source>
        <translation>Недавно открытые (Файл → номер):</translation>
    </message>
    <message>
        <source>Variant:</source>
        <translation>Вариант:</translation>
    </message>
    <message>
        <source>Arvuta</source>
        <translation>Вычислить</translation>
    </message>
    <message>
        <source>õige</source>
        <translation>верно</translation>
    </message>
    <message>
        <source>Vastatud</source>
        <translation>Отвечено</translation>
    </message>
    <message>
        <source>Arvu ei saa lugeda:</source>
        <translation>Число не читается:</translation>
    </message>
    <message>
        <source>(tühi)</source>
        <translation>(пусто)</translation>
    </message>
    <message>
        <source>kirjutage näiteks 3,2e-5 või 3,2·10^-5</source>
        <translation>напишите, например, 3,2e-5 или 3,2·10^-5</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Viga</source>
        <translation>Ошибка</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Jah</source>
        <translation>Да</translation>
    </message>
    <message>
        <source>Ei</source>
        <translation>Нет</translation>
    </message>
    <message>
        <source>Vastused kustuvad. Kas jätkata?</source>
        <translation>Ответы будут удалены. Продолжить?</translation>
    </message>
    <message>
        <source>Vastused</source>
        <translation>Ответы</translation>
    </message>
    <message>
        <source>Esita töö</source>
        <translation>Сдать работу</translation>
    </message>
    <message>
        <source>Pärast esitamist vastuseid muuta ei saa. Esitada?</source>
        <translation>После сдачи ответы изменить нельзя. Сдать?</translation>
    </message>
    <message>
        <source>Pooleli töö</source>
        <translation>Незаконченная работа</translation>
    </message>
    <message>
        <source>Jätka pooleliolevat tööd?</source>
        <translation>Продолжить незаконченную работу?</translation>
    </message>
    <message>
        <source>Ekspordi Moodle&apos;i</source>
        <translation>Экспорт в Moodle</translation>
    </message>
    <message>
        <source>Seeria faili ei saa enam lugeda, nii et Moodle&apos;i faili ei saa teha.</source>
        <translation>Файл серии больше не читается, поэтому файл для Moodle создать нельзя.</translation>
    </message>
    <message>
        <source>Õpilase nimi</source>
        <translation>Имя ученика</translation>
    </message>
    <message>
        <source>Kirjutage oma nimi: see jääb tulemuste juurde.</source>
        <translation>Введите своё имя: оно сохранится вместе с результатами.</translation>
    </message>
    <message>
        <source>Salvesta tulemused</source>
        <translation>Сохранить результаты</translation>
    </message>
    <message>
        <source>Klassi tulemused</source>
        <translation>Результаты класса</translation>
    </message>
    <message>
        <source>Pole andmeid!</source>
        <translation>Нет данных!</translation>
    </message>
    <message>
        <source>Tabel</source>
        <translation>Таблица</translation>
    </message>
    <message>
        <source>Programmist</source>
        <translation>О программе</translation>
    </message>
    <message>
        <source>Programmi katsetajale</source>
        <translation>Тестировщику программы</translation>
    </message>
    <message>
        <source>Kirjatüübid</source>
        <translation>Шрифты</translation>
    </message>
    <message>
        <source>Süsteemist ei leitud kasutatavaid kirjatüüpe: tähtede asemel võib näha kastikesi. Paigaldage mõni kirjatüüp (näiteks pakett fonts-dejavu-core).</source>
        <translation>В системе не найдено подходящих шрифтов: вместо букв могут быть видны квадратики. Установите какой-нибудь шрифт (например, пакет fonts-dejavu-core).</translation>
    </message>
    <message>
        <source>Laadi uuesti</source>
        <translation>Перезагрузить</translation>
    </message>
    <message>
        <source>Avame ruvask</source>
        <translation>Открыть серию</translation>
    </message>
    <message>
        <source>Andmed vigased</source>
        <translation>Ошибка в данных</translation>
    </message>
    <message>
        <source>Tüvenumbreid peab olema 1 kuni 10</source>
        <translation>Значащих цифр должно быть от 1 до 10</translation>
    </message>
    <message>
        <source>Kirjasuurus peab olema 8 kuni 16</source>
        <translation>Размер шрифта должен быть от 8 до 16</translation>
    </message>
    <message>
        <source>Joonte tihedus peab olema 0 kuni 50</source>
        <translation>Интервал линий должен быть от 0 до 50</translation>
    </message>
    <message>
        <source>Lubatud hälve peab olema 0 kuni 50 %</source>
        <translation>Допуск должен быть от 0 до 50 %</translation>
    </message>
    <message>
        <source>Valikud</source>
        <translation>Настройки</translation>
    </message>
    <message>
        <source>Keel vahetub programmi järgmisel käivitamisel.</source>
        <translation>Язык сменится при следующем запуске программы.</translation>
    </message>
    <message>
        <source>Seeria hoiatused</source>
        <translation>Предупреждения серии</translation>
    </message>
</context>
</TS>
