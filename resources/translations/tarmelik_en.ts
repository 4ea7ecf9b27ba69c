<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_GB" sourcelanguage="et_EE">
<context>
    <name>Menu</name>
    <message>
        <source>&amp;Fail</source>
        <translation>&amp;File</translation>
    </message>
    <message>
        <source>&amp;Avame ruvask</source>
        <translation>&amp;Open series</translation>
    </message>
    <message>
        <source>&amp;Salvesta tulemused…</source>
        <translation>&amp;Save results…</translation>
    </message>
    <message>
        <source>&amp;Esita töö…</source>
        <translation>Hand &amp;in work…</translation>
    </message>
    <message>
        <source>&amp;Klassi tulemused…</source>
        <translation>&amp;Class results…</translation>
    </message>
    <message>
        <source>Laadi &amp;uuesti</source>
        <translation>&amp;Reload</translation>
    </message>
    <message>
        <source>Vastuste &amp;tabel</source>
        <translation>Answers &amp;table</translation>
    </message>
    <message>
        <source>T&amp;rükkimine</source>
        <translation>&amp;Print</translation>
    </message>
    <message>
        <source>&amp;Ülesannete lehed…</source>
        <translation>&amp;Worksheets…</translation>
    </message>
    <message>
        <source>Ekspordi &amp;Moodle&apos;i…</source>
        <translation>Export to &amp;Moodle…</translation>
    </message>
    <message>
        <source>Va&amp;likud</source>
        <translation>Optio&amp;ns</translation>
    </message>
    <message>
        <source>&amp;Väljumine</source>
        <translation>E&amp;xit</translation>
    </message>
    <message>
        <source>&amp;Abi</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>&amp;Kasutusjuhend</source>
        <translation>User&apos;s &amp;guide</translation>
    </message>
    <message>
        <source>&amp;Programmist</source>
        <translation>&amp;About</translation>
    </message>
    <message>
        <source>Seeria &amp;hoiatused…</source>
        <translation>Series w&amp;arnings…</translation>
    </message>
</context>
<context>
    <name>Dialog</name>
    <message>
        <source>Valikud</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Katkestame</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Katkesta</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>Vaikimisi tüvenumbreid:</source>
        <translation>Significant digits:</translation>
    </message>
    <message>
        <source>Kirja suurus:</source>
        <translation>Font size:</translation>
    </message>
    <message>
        <source>pt</source>
        <translation>pt</translation>
    </message>
    <message>
        <source>Joonte tihedus tabelis:</source>
        <translation>Table rule every:</translation>
    </message>
    <message>
        <source>Lubatud hälve:</source>
        <translation>Allowed deviation:</translation>
    </message>
    <message>
        <source>%</source>
        <translation>%</translation>
    </message>
    <message>
        <source>&amp;Keel:</source>
        <translation>&amp;Language:</translation>
    </message>
    <message>
        <source>Töölaua keel</source>
        <translation>Desktop&apos;s language</translation>
    </message>
    <message>
        <source>Kontrolltöös määrab tüvenumbrid ja hälbe õpetaja.</source>
        <translation>In graded work the teacher sets the digits and the deviation.</translation>
    </message>
    <message>
        <source>Lubatud hälbe määrab seeria.</source>
        <translation>The series sets the allowed deviation.</translation>
    </message>
    <message>
        <source>Õpilase nimi</source>
        <translation>Student&apos;s name</translation>
    </message>
    <message>
        <source>Kirjutage oma &amp;nimi:</source>
        <translation>Type your &amp;name:</translation>
    </message>
    <message>
        <source>Töö on esitamata</source>
        <translation>Work not handed in</translation>
    </message>
    <message>
        <source>Esitada töö enne lõpetamist?</source>
        <translation>Hand in the work before ending?</translation>
    </message>
    <message>
        <source>&amp;Esita</source>
        <translation>&amp;Hand in</translation>
    </message>
    <message>
        <source>&amp;Lõpeta esitamata</source>
        <translation>&amp;End without handing in</translation>
    </message>
    <message>
        <source>Avame ruvask</source>
        <translation>Open a series</translation>
    </message>
    <message>
        <source>Faili &amp;Nimi:</source>
        <translation>File &amp;name:</translation>
    </message>
    <message>
        <source>&amp;Kataloogid:</source>
        <translation>&amp;Folders:</translation>
    </message>
    <message>
        <source>Näi&amp;ta faile:</source>
        <translation>Files of &amp;type:</translation>
    </message>
    <message>
        <source>Ketta&amp;seadmed:</source>
        <translation>&amp;Drives:</translation>
    </message>
    <message>
        <source>&amp;Appi</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>Jama</source>
        <translation>Read only</translation>
    </message>
    <message>
        <source>Trükkimine</source>
        <translation>Print</translation>
    </message>
    <message>
        <source>Printer:</source>
        <translation>Printer:</translation>
    </message>
    <message>
        <source>Süsteemne</source>
        <translation>System default</translation>
    </message>
    <message>
        <source>Trükkimisvahemik</source>
        <translation>Print range</translation>
    </message>
    <message>
        <source>&amp;Kõik</source>
        <translation>&amp;All</translation>
    </message>
    <message>
        <source>&amp;Leheküljed</source>
        <translation>&amp;Pages</translation>
    </message>
    <message>
        <source>alate&amp;s:</source>
        <translation>&amp;from:</translation>
    </message>
    <message>
        <source>k&amp;uni:</source>
        <translation>&amp;to:</translation>
    </message>
    <message>
        <source>K&amp;valiteet:</source>
        <translation>&amp;Quality:</translation>
    </message>
    <message>
        <source>&amp;Printer...</source>
        <translation>P&amp;rinter...</translation>
    </message>
    <message>
        <source>K&amp;oopiad:</source>
        <translation>C&amp;opies:</translation>
    </message>
    <message>
        <source>Kü&amp;mnendkoma</source>
        <translation>Decimal co&amp;mma</translation>
    </message>
    <message>
        <source>&amp;Variandid</source>
        <translation>&amp;Variants</translation>
    </message>
    <message>
        <source>&amp;Klass:</source>
        <translation>&amp;Class:</translation>
    </message>
    <message>
        <source>Kõrge ko&amp;ntrast</source>
        <translation>&amp;High contrast</translation>
    </message>
</context>
<context>
    <name>FileDialog</name>
    <message>
        <source>Ülesanded (*.rvk)</source>
        <translation>Exercises (*.rvk)</translation>
    </message>
    <message>
        <source>Kõik failid (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>Moodle&apos;i XML (*.xml)</source>
        <translation>Moodle XML (*.xml)</translation>
    </message>
    <message>
        <source>Tulemused (*.csv)</source>
        <translation>Results (*.csv)</translation>
    </message>
    <message>
        <source>Excel-tabel (*.xlsx)</source>
        <translation>Excel workbook (*.xlsx)</translation>
    </message>
    <message>
        <source>CSV-tabel (*.csv)</source>
        <translation>CSV table (*.csv)</translation>
    </message>
    <message>
        <source>Salvesta tabelina</source>
        <translation>Save as a table</translation>
    </message>
    <message>
        <source>Klassi tulemused: valige õpilaste tulemuste failid</source>
        <translation>Class results: choose the students&apos; result files</translation>
    </message>
    <message>
        <source>Salvesta tulemused</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source>Ekspordi Moodle&apos;i</source>
        <translation>Export to Moodle</translation>
    </message>
    <message>
        <source>Salvesta</source>
        <translation>Save</translation>
    </message>
    <message>
        <source>Avame faili</source>
        <translation>Open a file</translation>
    </message>
    <message>
        <source>Kaust:</source>
        <translation>Folder:</translation>
    </message>
    <message>
        <source>Faili nimi:</source>
        <translation>File name:</translation>
    </message>
    <message>
        <source>Faili tüüp:</source>
        <translation>File type:</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Katkestame</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>Window</name>
    <message>
        <source>Ava seeria: Fail → Avame ruvask (Ctrl-O)</source>
        <translation>Open a series: File → Open series (Ctrl-O)</translation>
    </message>
    <message>
        <source>Viimati avatud (Fail → number):</source>
        <translation>Recently opened (File → number):</translation>
    </message>
    <message>
        <source>Variant:</source>
        <translation>Variant:</translation>
    </message>
    <message>
        <source>Arvuta</source>
        <translation>Compute</translation>
    </message>
    <message>
        <source>õige</source>
        <translation>right</translation>
    </message>
    <message>
        <source>Vastatud</source>
        <translation>Answered</translation>
    </message>
    <message>
        <source>Arvu ei saa lugeda:</source>
        <translation>Cannot read the number:</translation>
    </message>
    <message>
        <source>(tühi)</source>
        <translation>(empty)</translation>
    </message>
    <message>
        <source>kirjutage näiteks 3,2e-5 või 3,2·10^-5</source>
        <translation>write, for example, 3.2e-5 or 3.2·10^-5</translation>
    </message>
</context>
<context>
    <name>MessageBox</name>
    <message>
        <source>Viga</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>Jah</source>
        <translation>Yes</translation>
    </message>
    <message>
        <source>Ei</source>
        <translation>No</translation>
    </message>
    <message>
        <source>Vastused kustuvad. Kas jätkata?</source>
        <translation>The answers will be cleared. Continue?</translation>
    </message>
    <message>
        <source>Vastused</source>
        <translation>Answers</translation>
    </message>
    <message>
        <source>Esita töö</source>
        <translation>Hand in work</translation>
    </message>
    <message>
        <source>Pärast esitamist vastuseid muuta ei saa. Esitada?</source>
        <translation>Once handed in, the answers cannot be changed. Hand in?</translation>
    </message>
    <message>
        <source>Pooleli töö</source>
        <translation>Unfinished work</translation>
    </message>
    <message>
        <source>Jätka pooleliolevat tööd?</source>
        <translation>Continue the unfinished work?</translation>
    </message>
    <message>
        <source>Ekspordi Moodle&apos;i</source>
        <translation>Export to Moodle</translation>
    </message>
    <message>
        <source>Seeria faili ei saa enam lugeda, nii et Moodle&apos;i faili ei saa teha.</source>
        <translation>The series file can no longer be read, so the Moodle file cannot be made.</translation>
    </message>
    <message>
        <source>Õpilase nimi</source>
        <translation>Student&apos;s name</translation>
    </message>
    <message>
        <source>Kirjutage oma nimi: see jääb tulemuste juurde.</source>
        <translation>Type your name: it stays with the results.</translation>
    </message>
    <message>
        <source>Salvesta tulemused</source>
        <translation>Save results</translation>
    </message>
    <message>
        <source>Klassi tulemused</source>
        <translation>Class results</translation>
    </message>
    <message>
        <source>Pole andmeid!</source>
        <translation>No data!</translation>
    </message>
    <message>
        <source>Tabel</source>
        <translation>Table</translation>
    </message>
    <message>
        <source>Programmist</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Programmi katsetajale</source>
        <translation>For the program&apos;s tester</translation>
    </message>
    <message>
        <source>Kirjatüübid</source>
        <translation>Fonts</translation>
    </message>
    <message>
        <source>Süsteemist ei leitud kasutatavaid kirjatüüpe: tähtede asemel võib näha kastikesi. Paigaldage mõni kirjatüüp (näiteks pakett fonts-dejavu-core).</source>
        <translation>No usable fonts were found on the system: boxes may show instead of letters. Install a font (for example the package fonts-dejavu-core).</translation>
    </message>
    <message>
        <source>Laadi uuesti</source>
        <translation>Reload</translation>
    </message>
    <message>
        <source>Avame ruvask</source>
        <translation>Open a series</translation>
    </message>
    <message>
        <source>Andmed vigased</source>
        <translation>Faulty data</translation>
    </message>
    <message>
        <source>Tüvenumbreid peab olema 1 kuni 10</source>
        <translation>Significant digits must be 1 to 10</translation>
    </message>
    <message>
        <source>Kirjasuurus peab olema 8 kuni 16</source>
        <translation>Font size must be 8 to 16</translation>
    </message>
    <message>
        <source>Joonte tihedus peab olema 0 kuni 50</source>
        <translation>Rule interval must be 0 to 50</translation>
    </message>
    <message>
        <source>Lubatud hälve peab olema 0 kuni 50 %</source>
        <translation>Allowed deviation must be 0 to 50 %</translation>
    </message>
    <message>
        <source>Valikud</source>
        <translation>Options</translation>
    </message>
    <message>
        <source>Keel vahetub programmi järgmisel käivitamisel.</source>
        <translation>The language changes at the program&apos;s next start.</translation>
    </message>
    <message>
        <source>Seeria hoiatused</source>
        <translation>Series warnings</translation>
    </message>
</context>
</TS>
