<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="ro_RO" sourcelanguage="en_US">
<context>
    <name>About</name>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;This software is provided AS IS with NO WARRANTY OF ANY KIND, INCLUDING THE WARRANTY OF DESIGN, MERCHANTABILITY AND FITNESS FOR A PARTICULAR PURPOSE.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Acest program este oferit „CA ATARE”, FĂRĂ NICIO GARANȚIE DE NICIUN FEL, INCLUSIV GARANȚIA DE PROIECTARE, DE VANDABILITATE ȘI DE ADECVARE LA UN ANUMIT SCOP.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>About</source>
        <translation>Despre</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>QSL label printing for radio amateurs, by %1.</source>
        <translation>Tipărirea etichetelor QSL pentru radioamatori, de la %1.</translation>
    </message>
</context>
<context>
    <name>AdifLoader</name>
    <message>
        <source>line %1: %2</source>
        <translation>linia %1: %2</translation>
    </message>
    <message>
        <source>the length %1 of field %2 runs past the end of record %3</source>
        <translation>lungimea %1 a câmpului %2 trece dincolo de sfârșitul înregistrării %3</translation>
    </message>
    <message>
        <source>the length %1 of field %2 runs into the next tag in record %3</source>
        <translation>lungimea %1 a câmpului %2 intră în eticheta următoare din înregistrarea %3</translation>
    </message>
    <message>
        <source>the length %1 of field %2 is not a number of bytes</source>
        <translation>lungimea %1 a câmpului %2 nu este un număr de octeți</translation>
    </message>
    <message>
        <source>an end of header among the records</source>
        <translation>un sfârșit de antet printre înregistrări</translation>
    </message>
    <message>
        <source>a user-defined field definition among the records</source>
        <translation>o definiție de câmp al utilizatorului printre înregistrări</translation>
    </message>
    <message>
        <source>a tag without a name</source>
        <translation>o etichetă fără nume</translation>
    </message>
    <message>
        <source>the load was stopped</source>
        <translation>încărcarea a fost oprită</translation>
    </message>
</context>
<context>
    <name>AdifTagReader</name>
    <message>
        <source>a tag with more than two &apos;:&apos;</source>
        <translation>o etichetă cu mai mult de două &apos;:&apos;</translation>
    </message>
    <message>
        <source>a &apos;&lt;&apos; without its &apos;&gt;&apos; within %1 bytes</source>
        <translation>un &apos;&lt;&apos; fără &apos;&gt;&apos; în cel mult %1 octeți</translation>
    </message>
    <message>
        <source>Unexpected end of file.</source>
        <translation>Sfârșit neașteptat al fișierului.</translation>
    </message>
    <message>
        <source>A value&apos;s length runs into the end of its record.</source>
        <translation>Lungimea unei valori trece dincolo de sfârșitul înregistrării sale.</translation>
    </message>
    <message>
        <source>A value&apos;s length runs into the next tag.</source>
        <translation>Lungimea unei valori intră în eticheta următoare.</translation>
    </message>
    <message>
        <source>A value&apos;s length is not a number of bytes.</source>
        <translation>Lungimea unei valori nu este un număr de octeți.</translation>
    </message>
    <message>
        <source>A value&apos;s length runs into a tag.</source>
        <translation>Lungimea unei valori intră într-o etichetă.</translation>
    </message>
</context>
<context>
    <name>AlreadyRunningNotice</name>
    <message>
        <source>Varnel is already running.</source>
        <translation>Varnel rulează deja.</translation>
    </message>
    <message>
        <source>Only one copy of the program can work on the log at a time. Use the window that is already open.</source>
        <translation>O singură copie a programului poate lucra cu log-ul la un moment dat. Folosiți fereastra deschisă deja.</translation>
    </message>
</context>
<context>
    <name>BackupCopy</name>
    <message>
        <source>the folder %1 could not be created</source>
        <translation>dosarul %1 nu a putut fi creat</translation>
    </message>
</context>
<context>
    <name>CallbookLookup</name>
    <message>
        <source>%1 was not found in the callbook.</source>
        <translation>%1 nu a fost găsit în callbook.</translation>
    </message>
    <message>
        <source>The callbook lookup of %1 failed: %2</source>
        <translation>Căutarea lui %1 în callbook a eșuat: %2</translation>
    </message>
</context>
<context>
    <name>CallbookPanel</name>
    <message>
        <source>QRZ</source>
        <translation>QRZ</translation>
    </message>
    <message>
        <source>Callsign:</source>
        <translation>Indicativ:</translation>
    </message>
    <message>
        <source>First name:</source>
        <translation>Prenume:</translation>
    </message>
    <message>
        <source>Last name:</source>
        <translation>Nume:</translation>
    </message>
    <message>
        <source>Address:</source>
        <translation>Adresă:</translation>
    </message>
    <message>
        <source>Zip code:</source>
        <translation>Cod poștal:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Țară:</translation>
    </message>
    <message>
        <source>Email:</source>
        <translation>E-mail:</translation>
    </message>
    <message>
        <source>Open in browser</source>
        <translation>Deschide în browser</translation>
    </message>
    <message>
        <source>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;MS Shell Dlg 2&apos;; font-size:8.25pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;a href=&quot;https://www.qrz.com&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;Open in browser&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;!DOCTYPE HTML PUBLIC &quot;-//W3C//DTD HTML 4.0//EN&quot; &quot;http://www.w3.org/TR/REC-html40/strict.dtd&quot;&gt;
&lt;html&gt;&lt;head&gt;&lt;meta name=&quot;qrichtext&quot; content=&quot;1&quot; /&gt;&lt;style type=&quot;text/css&quot;&gt;
p, li { white-space: pre-wrap; }
&lt;/style&gt;&lt;/head&gt;&lt;body style=&quot; font-family:&apos;MS Shell Dlg 2&apos;; font-size:8.25pt; font-weight:400; font-style:normal;&quot;&gt;
&lt;p style=&quot; margin-top:0px; margin-bottom:0px; margin-left:0px; margin-right:0px; -qt-block-indent:0; text-indent:0px;&quot;&gt;&lt;a href=&quot;https://www.qrz.com&quot;&gt;&lt;span style=&quot; text-decoration: underline; color:#0000ff;&quot;&gt;Deschide în browser&lt;/span&gt;&lt;/a&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
</context>
<context>
    <name>CommandLine</name>
    <message>
        <source>Prints QSL labels for the contacts of an ADIF log.</source>
        <translation>Tipărește etichete QSL pentru contactele unui log ADIF.</translation>
    </message>
    <message>
        <source>The ADIF log to open, as File &gt; Load ADIF does.</source>
        <translation>Log-ul ADIF de deschis, ca prin Fișier &gt; Încarcă ADIF.</translation>
    </message>
    <message>
        <source>Only one log can be opened at a time.</source>
        <translation>Se poate deschide un singur log odată.</translation>
    </message>
    <message>
        <source>Print the contacts of the ADIF log to a PDF file, without a window.</source>
        <translation>Tipărește contactele log-ului ADIF într-un fișier PDF, fără fereastră.</translation>
    </message>
    <message>
        <source>The layout to print with, by its name.</source>
        <translation>Șablonul cu care se tipărește, după numele lui.</translation>
    </message>
    <message>
        <source>Print on this sheet of labels (&quot;BRAND PART&quot;), or on one label per page (&quot;page&quot;), instead of the layout&apos;s own stock.</source>
        <translation>Tipărește pe această coală de etichete („MARCĂ COD”) sau câte o etichetă pe pagină („page”), în locul suportului propriu al șablonului.</translation>
    </message>
    <message>
        <source>Start at this label of the first sheet, 1 being the top left one.</source>
        <translation>Începe cu această etichetă a primei coli; 1 este cea din stânga sus.</translation>
    </message>
    <message>
        <source>Draw the border of every label of a sheet.</source>
        <translation>Desenează conturul fiecărei etichete a colii.</translation>
    </message>
    <message>
        <source>Print only the contacts whose QSL_SENT is not Y.</source>
        <translation>Tipărește doar contactele al căror QSL_SENT nu este Y.</translation>
    </message>
    <message>
        <source>Mark the printed contacts as sent and save the log.</source>
        <translation>Marchează contactele tipărite ca trimise și salvează log-ul.</translation>
    </message>
    <message>
        <source>The PDF file to write.</source>
        <translation>Fișierul PDF de scris.</translation>
    </message>
    <message>
        <source>--print needs --layout NAME.</source>
        <translation>--print are nevoie de --layout NUME.</translation>
    </message>
    <message>
        <source>--print needs --pdf OUT.pdf.</source>
        <translation>--print are nevoie de --pdf IEȘIRE.pdf.</translation>
    </message>
    <message>
        <source>--start needs a label number of 1 or more, not &quot;%1&quot;.</source>
        <translation>--start are nevoie de un număr de etichetă de cel puțin 1, nu de „%1”.</translation>
    </message>
</context>
<context>
    <name>CommandLinePrint</name>
    <message>
        <source>There is no layout named &quot;%1&quot;: no layout has been made yet.</source>
        <translation>Nu există niciun șablon numit „%1”: încă nu a fost creat niciun șablon.</translation>
    </message>
    <message>
        <source>There is no layout named &quot;%1&quot;; the layouts are %2.</source>
        <translation>Nu există niciun șablon numit „%1”; șabloanele sunt %2.</translation>
    </message>
    <message>
        <source>The label stock database knows no sheet &quot;%1&quot;.</source>
        <translation>Baza de date cu coli de etichete nu cunoaște coala „%1”.</translation>
    </message>
    <message>
        <source>--start %1 lies past the last of the %2 labels of a sheet.</source>
        <translation>--start %1 depășește ultima dintre cele %2 etichete ale unei coli.</translation>
    </message>
    <message>
        <source>No temporary folder could be made for the working database: %1</source>
        <translation>Nu s-a putut crea un dosar temporar pentru baza de date de lucru: %1</translation>
    </message>
    <message>
        <source>The working database could not be made in %1: %2</source>
        <translation>Baza de date de lucru nu a putut fi creată în %1: %2</translation>
    </message>
    <message>
        <source>Warning: the entities of call signs are not known (%1: %2).</source>
        <translation>Atenție: entitățile indicativelor nu sunt cunoscute (%1: %2).</translation>
    </message>
    <message>
        <source>The log %1 could not be read: %2</source>
        <translation>Log-ul %1 nu a putut fi citit: %2</translation>
    </message>
    <message>
        <source>The log %1 ends inside a record; nothing was printed or marked, so that saving it loses nothing. Mend the file&apos;s end first.</source>
        <translation>Log-ul %1 se termină în mijlocul unei înregistrări; nu s-a tipărit și nu s-a marcat nimic, pentru ca salvarea să nu piardă nimic. Reparați întâi sfârșitul fișierului.</translation>
    </message>
    <message>
        <source>Warning: the log %1 ends inside a record, which is not printed.</source>
        <translation>Atenție: log-ul %1 se termină în mijlocul unei înregistrări, care nu se tipărește.</translation>
    </message>
    <message>
        <source>The contacts could not be read: %1</source>
        <translation>Contactele nu au putut fi citite: %1</translation>
    </message>
    <message>
        <source>%1 holds no contact to print; nothing was printed.</source>
        <translation>%1 nu conține niciun contact de tipărit; nu s-a tipărit nimic.</translation>
    </message>
    <message>
        <source>a custom sheet</source>
        <translation>o coală personalizată</translation>
    </message>
    <message>
        <source>one label per page</source>
        <translation>câte o etichetă pe pagină</translation>
    </message>
    <message>
        <source>Labels printed: %1, of %2 contacts; pages: %3 (%4); written to %5.</source>
        <translation>Etichete tipărite: %1, pentru %2 contacte; pagini: %3 (%4); scrise în %5.</translation>
    </message>
    <message>
        <source>No contact was marked and %1 was left as it was.</source>
        <translation>Niciun contact nu a fost marcat, iar %1 a rămas neschimbat.</translation>
    </message>
    <message>
        <source>The contacts were marked as sent, but %1 could not be saved: %2</source>
        <translation>Contactele au fost marcate ca trimise, dar %1 nu a putut fi salvat: %2</translation>
    </message>
    <message>
        <source>Contacts marked as sent: %1; %2 saved.</source>
        <translation>Contacte marcate ca trimise: %1; %2 a fost salvat.</translation>
    </message>
</context>
<context>
    <name>ContactCountLabel</name>
    <message numerus="yes">
        <source>%1 of %Ln contacts</source>
        <extracomment>%1 contacts shown of %n in the log</extracomment>
        <translation>
            <numerusform>%1 din %Ln contact</numerusform>
            <numerusform>%1 din %Ln contacte</numerusform>
            <numerusform>%1 din %Ln de contacte</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>GeneralSettings</name>
    <message>
        <source>Antenna:</source>
        <translation>Antenă:</translation>
    </message>
    <message>
        <source>Automatically check for new versions</source>
        <translation>Verifică automat dacă există versiuni noi</translation>
    </message>
    <message>
        <source>Callsign:</source>
        <translation>Indicativ:</translation>
    </message>
    <message>
        <source>Create a backup copy of the ADIF log before saving</source>
        <translation>Creează o copie de siguranță a log-ului ADIF la salvare</translation>
    </message>
    <message>
        <source>General</source>
        <translation>General</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation>Setări generale</translation>
    </message>
    <message>
        <source>Locator:</source>
        <translation>Locator:</translation>
    </message>
    <message>
        <source>My Station</source>
        <translation>Stația mea</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nume:</translation>
    </message>
    <message>
        <source>Password:</source>
        <translation>Parolă:</translation>
    </message>
    <message>
        <source>QRZ.com</source>
        <translation>QRZ.com</translation>
    </message>
    <message>
        <source>QTH:</source>
        <translation>QTH:</translation>
    </message>
    <message>
        <source>Transceiver:</source>
        <translation>Transceiver:</translation>
    </message>
    <message>
        <source>Use QRZ.com (requires a subscription)</source>
        <translation>Folosește QRZ.com (necesită abonament)</translation>
    </message>
    <message>
        <source>Username:</source>
        <translation>Utilizator:</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Here you can choose to automatically check for new versions of the application, or to create a backup of the ADIF log file before saving it. The destination of the backup copies is in the &lt;/span&gt;&lt;span style=&quot; font-size:8pt; font-style:italic;&quot;&gt;Documents&lt;/span&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt; folder of the current user. A backup copy will &lt;/span&gt;&lt;span style=&quot; font-size:8pt; font-weight:700;&quot;&gt;NOT&lt;/span&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt; be created if the &apos;Save As...&apos; option is used.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Aici puteți alege verificarea automată a versiunilor noi ale aplicației sau crearea unei copii de siguranță a fișierului log ADIF înainte de salvare. Copiile de siguranță sunt puse în dosarul &lt;/span&gt;&lt;span style=&quot; font-size:8pt; font-style:italic;&quot;&gt;Documente&lt;/span&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt; al utilizatorului curent. O copie de siguranță &lt;/span&gt;&lt;span style=&quot; font-size:8pt; font-weight:700;&quot;&gt;NU&lt;/span&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt; va fi creată dacă se folosește opțiunea „Salvare ca...”.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;These values are used as default values for the QSOs that do not contain fields regarding the logging station.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=&quot; font-size:8pt;&quot;&gt;Aceste valori sunt folosite implicit pentru QSO-urile care nu conțin câmpuri despre stația care a înregistrat legătura.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>This feature requires an annual subscription to the QRZ.com XML service.</source>
        <translation>Această funcție necesită un abonament anual la serviciul XML QRZ.com.</translation>
    </message>
    <message>
        <source>For more information about QRZ.com subscriptions go to: </source>
        <translation>Pentru informații despre abonamentele QRZ.com vizitați: </translation>
    </message>
    <message>
        <source>The settings could not be written to %1; the stored settings are unchanged.</source>
        <translation>Setările nu au putut fi scrise în %1; setările salvate au rămas neschimbate.</translation>
    </message>
</context>
<context>
    <name>ItemOptionsPanel</name>
    <message>
        <source>Selected Item Options</source>
        <translation>Opțiunile elementului selectat</translation>
    </message>
    <message>
        <source>X:</source>
        <translation>X:</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Y:</source>
        <translation>Y:</translation>
    </message>
    <message>
        <source>W:</source>
        <translation>L:</translation>
    </message>
    <message>
        <source>H:</source>
        <translation>Î:</translation>
    </message>
    <message>
        <source>Item Name:</source>
        <translation>Nume element:</translation>
    </message>
    <message>
        <source>Item Type:</source>
        <translation>Tip element:</translation>
    </message>
    <message>
        <source>Text</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>Check Mark</source>
        <translation>Bifă</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Elipsă</translation>
    </message>
    <message>
        <source>Color:</source>
        <translation>Culoare:</translation>
    </message>
    <message>
        <source>Date Format:</source>
        <translation>Format dată:</translation>
    </message>
    <message>
        <source>Time Format:</source>
        <translation>Format oră:</translation>
    </message>
    <message>
        <source>Band Format:</source>
        <translation>Format bandă:</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecvență</translation>
    </message>
    <message>
        <source>Wave Length</source>
        <translation>Lungime de undă</translation>
    </message>
    <message>
        <source>Custom text:</source>
        <translation>Text personalizat:</translation>
    </message>
    <message>
        <source>On a label of several contacts, the item is printed for each contact, one row below the other; otherwise once, for the first contact.</source>
        <translation>Pe o etichetă cu mai multe legături, elementul se tipărește pentru fiecare legătură, câte un rând sub celălalt; altfel o singură dată, pentru prima legătură.</translation>
    </message>
    <message>
        <source>Repeat for each contact</source>
        <translation>Repetă pentru fiecare legătură</translation>
    </message>
</context>
<context>
    <name>LabelStockPanel</name>
    <message>
        <source>Stock</source>
        <translation>Suport</translation>
    </message>
    <message>
        <source>Stock:</source>
        <translation>Suport:</translation>
    </message>
    <message>
        <source>What the labels are printed on: a page of the label&apos;s size each, as a label printer takes them, or a sheet of several labels.</source>
        <translation>Pe ce se tipăresc etichetele: câte o pagină de mărimea etichetei, cum le ia o imprimantă de etichete, sau o coală cu mai multe etichete.</translation>
    </message>
    <message>
        <source>One label per page</source>
        <translation>O etichetă pe pagină</translation>
    </message>
    <message>
        <source>Sheet of the stock database</source>
        <translation>Coală din baza de date</translation>
    </message>
    <message>
        <source>Custom sheet</source>
        <translation>Coală personalizată</translation>
    </message>
    <message>
        <source>Each label is printed on a page of its own, the size of the label.</source>
        <translation>Fiecare etichetă se tipărește pe o pagină proprie, de mărimea etichetei.</translation>
    </message>
    <message>
        <source>Search brand, part or description</source>
        <translation>Căutați marcă, cod sau descriere</translation>
    </message>
    <message>
        <source>Brand:</source>
        <translation>Marcă:</translation>
    </message>
    <message>
        <source>Part:</source>
        <translation>Cod:</translation>
    </message>
    <message>
        <source>Paper:</source>
        <translation>Hârtie:</translation>
    </message>
    <message>
        <source>A4</source>
        <translation>A4</translation>
    </message>
    <message>
        <source>US Letter</source>
        <translation>Letter (SUA)</translation>
    </message>
    <message>
        <source>Other</source>
        <translation>Alta</translation>
    </message>
    <message>
        <source>Paper width:</source>
        <translation>Lățime hârtie:</translation>
    </message>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Paper height:</source>
        <translation>Înălțime hârtie:</translation>
    </message>
    <message>
        <source>Columns:</source>
        <translation>Coloane:</translation>
    </message>
    <message>
        <source>Rows:</source>
        <translation>Rânduri:</translation>
    </message>
    <message>
        <source>Left margin:</source>
        <translation>Margine stânga:</translation>
    </message>
    <message>
        <source>Top margin:</source>
        <translation>Margine sus:</translation>
    </message>
    <message>
        <source>Horizontal pitch:</source>
        <translation>Pas orizontal:</translation>
    </message>
    <message>
        <source>From the left edge of a label to the left edge of the next one in its row.</source>
        <translation>De la marginea stângă a unei etichete la marginea stângă a următoarei din rândul ei.</translation>
    </message>
    <message>
        <source>Vertical pitch:</source>
        <translation>Pas vertical:</translation>
    </message>
    <message>
        <source>From the top edge of a label to the top edge of the one below it.</source>
        <translation>De la marginea de sus a unei etichete la marginea de sus a celei de sub ea.</translation>
    </message>
    <message>
        <source>Offset right:</source>
        <translation>Decalaj dreapta:</translation>
    </message>
    <message>
        <source>Moves everything printed this far to the right, or to the left below zero, for a printer that places the labels a little off.</source>
        <translation>Mută tot ce se tipărește cu atât spre dreapta, sau spre stânga sub zero, pentru o imprimantă care așază etichetele puțin alături.</translation>
    </message>
    <message>
        <source>Offset down:</source>
        <translation>Decalaj jos:</translation>
    </message>
    <message>
        <source>Moves everything printed this far down, or up below zero, for a printer that places the labels a little off.</source>
        <translation>Mută tot ce se tipărește cu atât în jos, sau în sus sub zero, pentru o imprimantă care așază etichetele puțin alături.</translation>
    </message>
    <message>
        <source>Choose a part</source>
        <translation>Alegeți un cod</translation>
    </message>
    <message>
        <source>Some labels reach beyond the paper; they are drawn in red.</source>
        <translation>Unele etichete ies în afara hârtiei; sunt desenate cu roșu.</translation>
    </message>
</context>
<context>
    <name>LastPrintUndoCommand</name>
    <message>
        <source>&amp;Undo Marks of the Last Print</source>
        <translation>&amp;Anulează marcajele ultimei tipăriri</translation>
    </message>
    <message>
        <source>&amp;Undo Marks of the Last Print (1 contact)</source>
        <translation>&amp;Anulează marcajele ultimei tipăriri (1 contact)</translation>
    </message>
    <message numerus="yes">
        <source>&amp;Undo Marks of the Last Print (%Ln contacts)</source>
        <translation>
            <numerusform>&amp;Anulează marcajele ultimei tipăriri (%Ln contact)</numerusform>
            <numerusform>&amp;Anulează marcajele ultimei tipăriri (%Ln contacte)</numerusform>
            <numerusform>&amp;Anulează marcajele ultimei tipăriri (%Ln de contacte)</numerusform>
        </translation>
    </message>
    <message>
        <source>Undo</source>
        <translation>Anulează</translation>
    </message>
    <message>
        <source>1 contact marked sent</source>
        <translation>1 contact marcat ca trimis</translation>
    </message>
    <message numerus="yes">
        <source>%Ln contacts marked sent</source>
        <translation>
            <numerusform>%Ln contact marcat ca trimis</numerusform>
            <numerusform>%Ln contacte marcate ca trimise</numerusform>
            <numerusform>%Ln de contacte marcate ca trimise</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LayoutChooser</name>
    <message>
        <source>Current Layout</source>
        <translation>Macheta curentă</translation>
    </message>
    <message>
        <source>New</source>
        <translation>Nouă</translation>
    </message>
    <message>
        <source>Rename</source>
        <translation>Redenumește</translation>
    </message>
    <message>
        <source>Delete</source>
        <translation>Șterge</translation>
    </message>
    <message>
        <source>Check to activate the Delete button.</source>
        <translation>Bifați pentru a activa butonul Șterge.</translation>
    </message>
    <message>
        <source>Delete confirmation</source>
        <translation>Confirmare ștergere</translation>
    </message>
    <message>
        <source>The only existing layout cannot be deleted.</source>
        <translation>Singura machetă existentă nu poate fi ștearsă.</translation>
    </message>
    <message>
        <source>Name of the new layout</source>
        <translation>Numele noii machete</translation>
    </message>
    <message>
        <source>New name of the layout</source>
        <translation>Noul nume al machetei</translation>
    </message>
</context>
<context>
    <name>LayoutName</name>
    <message>
        <source>Layout Name</source>
        <translation>Numele machetei</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
</context>
<context>
    <name>LayoutPreview</name>
    <message>
        <source>Preview</source>
        <translation>Previzualizare</translation>
    </message>
    <message>
        <source>Zoom In</source>
        <translation>Mărește</translation>
    </message>
    <message>
        <source>Zoom Out</source>
        <translation>Micșorează</translation>
    </message>
    <message>
        <source>Zoom to normal size</source>
        <translation>Dimensiune normală</translation>
    </message>
    <message numerus="yes">
        <source>On the last of its %n rows this item leaves the label: move it up, or make the row pitch or the contacts per label smaller.</source>
        <translation>
            <numerusform>Pe ultimul său rând, din %n, acest element iese de pe etichetă: mutați-l mai sus sau micșorați pasul rândurilor ori numărul de legături pe etichetă.</numerusform>
            <numerusform>Pe ultimul dintre cele %n rânduri ale sale acest element iese de pe etichetă: mutați-l mai sus sau micșorați pasul rândurilor ori numărul de legături pe etichetă.</numerusform>
            <numerusform>Pe ultimul dintre cele %n de rânduri ale sale acest element iese de pe etichetă: mutați-l mai sus sau micșorați pasul rândurilor ori numărul de legături pe etichetă.</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>LayoutSettings</name>
    <message>
        <source> mm</source>
        <translation> mm</translation>
    </message>
    <message>
        <source>Available items</source>
        <translation>Elemente disponibile</translation>
    </message>
    <message>
        <source>Height:</source>
        <translation>Înălțime:</translation>
    </message>
    <message>
        <source>Layout Items</source>
        <translation>Elementele machetei</translation>
    </message>
    <message>
        <source>Layout Settings</source>
        <translation>Setări machete</translation>
    </message>
    <message>
        <source>QSL Size</source>
        <translation>Dimensiune QSL</translation>
    </message>
    <message>
        <source>Width:</source>
        <translation>Lățime:</translation>
    </message>
    <message>
        <source>Orientation:</source>
        <translation>Orientare:</translation>
    </message>
    <message>
        <source>How the label goes through the printer. Landscape: the card is fed short edge first and the print system turns the label. Portrait: the card is fed as the label stands, its width across the printer.</source>
        <translation>Cum trece eticheta prin imprimantă. Peisaj: cartonașul intră cu latura scurtă înainte, iar sistemul de tipărire rotește eticheta. Portret: cartonașul intră așa cum stă eticheta, cu lățimea ei de-a curmezișul imprimantei.</translation>
    </message>
    <message>
        <source>Landscape</source>
        <translation>Peisaj</translation>
    </message>
    <message>
        <source>Portrait</source>
        <translation>Portret</translation>
    </message>
    <message>
        <source>Several Contacts</source>
        <translation>Mai multe legături</translation>
    </message>
    <message>
        <source>Contacts per label:</source>
        <translation>Legături pe etichetă:</translation>
    </message>
    <message>
        <source>How many contacts with one station share a label. The items that repeat for each contact are printed once per contact, each row the row pitch below the one before.</source>
        <translation>Câte legături cu aceeași stație încap pe o etichetă. Elementele care se repetă pentru fiecare legătură se tipăresc o dată pentru fiecare, fiecare rând la pasul rândurilor sub cel dinainte.</translation>
    </message>
    <message>
        <source>Row pitch:</source>
        <translation>Pasul rândurilor:</translation>
    </message>
    <message>
        <source>How far below the previous contact&apos;s row each further contact&apos;s row is printed.</source>
        <translation>Cât de jos sub rândul legăturii anterioare se tipărește rândul fiecărei legături următoare.</translation>
    </message>
    <message>
        <source>The labels of %1 are %2 x %3 mm, smaller than this layout of %4 x %5 mm. The layout takes their size, and items beyond it move onto the label. Print on %1?</source>
        <translation>Etichetele %1 au %2 x %3 mm, mai puțin decât această machetă de %4 x %5 mm. Macheta ia mărimea lor, iar elementele din afară se mută pe etichetă. Tipăriți pe %1?</translation>
    </message>
</context>
<context>
    <name>LogFilterBar</name>
    <message>
        <source>All contacts</source>
        <translation>Toate contactele</translation>
    </message>
    <message>
        <source>Not sent</source>
        <translation>Netrimise</translation>
    </message>
    <message>
        <source>Requested</source>
        <translation>Solicitate</translation>
    </message>
    <message>
        <source>Sent</source>
        <translation>Trimise</translation>
    </message>
    <message>
        <source>Search call</source>
        <translation>Caută indicativ</translation>
    </message>
    <message>
        <source>Shows the contacts whose call contains this text (Ctrl+F)</source>
        <translation>Afișează contactele al căror indicativ conține acest text (Ctrl+F)</translation>
    </message>
    <message>
        <source>Show:</source>
        <translation>Afișează:</translation>
    </message>
</context>
<context>
    <name>LogNotices</name>
    <message>
        <source>The last record of the ADIF file %1 was cut short by the end of the file and was not loaded.</source>
        <translation>Ultima înregistrare a fișierului ADIF %1 a fost tăiată de sfârșitul fișierului și nu a fost încărcată.</translation>
    </message>
    <message>
        <source>The ADIF file %1 could not be loaded; the log is unchanged.</source>
        <translation>Fișierul ADIF %1 nu a putut fi încărcat; log-ul a rămas neschimbat.</translation>
    </message>
    <message>
        <source>The ADIF file %1 could not be loaded (%2); the log is unchanged.</source>
        <translation>Fișierul ADIF %1 nu a putut fi încărcat (%2); log-ul a rămas neschimbat.</translation>
    </message>
    <message>
        <source>The log was saved to %1, but its backup copy could not be made: %2.</source>
        <translation>Log-ul a fost salvat în %1, dar copia sa de rezervă nu a putut fi făcută: %2.</translation>
    </message>
    <message>
        <source>The ADIF file %1 could not be saved; it was left as it was.</source>
        <translation type="vanished">Fișierul ADIF %1 nu a putut fi salvat; a rămas așa cum era.</translation>
    </message>
    <message>
        <source>The ADIF file %1 could not be saved (%2); it was left as it was.</source>
        <translation>Fișierul ADIF %1 nu a putut fi salvat (%2); a rămas așa cum era.</translation>
    </message>
    <message>
        <source>The ADIF file %1 was not saved: the working database holds %2 contacts, fewer than the %3 of the log. The file was left as it was.</source>
        <translation>Fișierul ADIF %1 nu a fost salvat: baza de date de lucru conține %2 contacte, mai puține decât cele %3 ale log-ului. Fișierul a rămas așa cum era.</translation>
    </message>
    <message>
        <source>The load of %1 was stopped; the log is unchanged.</source>
        <translation>Încărcarea fișierului %1 a fost oprită; log-ul a rămas neschimbat.</translation>
    </message>
    <message>
        <source>1 contact loaded from %1</source>
        <translation>1 contact încărcat din %1</translation>
    </message>
    <message numerus="yes">
        <source>%Ln contacts loaded from %1</source>
        <translation>
            <numerusform>%Ln contact încărcat din %1</numerusform>
            <numerusform>%Ln contacte încărcate din %1</numerusform>
            <numerusform>%Ln de contacte încărcate din %1</numerusform>
        </translation>
    </message>
    <message>
        <source>%1 saved</source>
        <translation>%1 a fost salvat</translation>
    </message>
    <message>
        <source>The working database %1 could not take the contacts of %2 (%3); the log is unchanged.</source>
        <translation>Baza de date de lucru %1 nu a putut primi contactele din %2 (%3); log-ul nu s-a schimbat.</translation>
    </message>
    <message>
        <source>The contacts could not be read from the working database %1 (%2); the ADIF file %3 was left as it was.</source>
        <translation>Contactele nu au putut fi citite din baza de date de lucru %1 (%2); fișierul ADIF %3 a rămas așa cum era.</translation>
    </message>
    <message>
        <source>The contacts could not be read from the working database %1 (%2); no file was made at %3.</source>
        <translation>Contactele nu au putut fi citite din baza de date de lucru %1 (%2); niciun fișier nu a fost creat la %3.</translation>
    </message>
    <message>
        <source>The ADIF file %1 could not be saved (%2); no file was made.</source>
        <translation>Fișierul ADIF %1 nu a putut fi salvat (%2); niciun fișier nu a fost creat.</translation>
    </message>
    <message>
        <source>The ADIF file %1 was not saved: the working database holds %2 contacts, fewer than the %3 of the log. No file was made.</source>
        <translation>Fișierul ADIF %1 nu a fost salvat: baza de date de lucru conține %2 contacte, mai puține decât cele %3 ale log-ului. Niciun fișier nu a fost creat.</translation>
    </message>
</context>
<context>
    <name>LogTableView</name>
    <message>
        <source>Band</source>
        <translation>Bandă</translation>
    </message>
    <message>
        <source>Call</source>
        <translation>Indicativ</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Name</source>
        <translation>Nume</translation>
    </message>
    <message>
        <source>QSL Received</source>
        <translation>QSL primit</translation>
    </message>
    <message>
        <source>QSL Sent</source>
        <translation>QSL trimis</translation>
    </message>
    <message>
        <source>RST Received</source>
        <translation>RST primit</translation>
    </message>
    <message>
        <source>RST Sent</source>
        <translation>RST trimis</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>ADIF Log Files (*.adi *.adif)</source>
        <translation>Fișiere log ADIF (*.adi *.adif)</translation>
    </message>
    <message>
        <source>ADIF Log Files (*.adi)</source>
        <translation>Fișiere log ADIF (*.adi)</translation>
    </message>
    <message numerus="yes">
        <source>ADIF log loading in progress. Found %n records.</source>
        <translation>
            <numerusform>Se încarcă log-ul ADIF. A fost găsită o înregistrare.</numerusform>
            <numerusform>Se încarcă log-ul ADIF. Au fost găsite %n înregistrări.</numerusform>
            <numerusform>Se încarcă log-ul ADIF. Au fost găsite %n înregistrări.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>ADIF log saving in progress. Saved %n records.</source>
        <translation>
            <numerusform>Se salvează log-ul ADIF. A fost salvată o înregistrare.</numerusform>
            <numerusform>Se salvează log-ul ADIF. Au fost salvate %n înregistrări.</numerusform>
            <numerusform>Se salvează log-ul ADIF. Au fost salvate %n înregistrări.</numerusform>
        </translation>
    </message>
    <message>
        <source>About</source>
        <translation type="vanished">Despre</translation>
    </message>
    <message>
        <source>All Files (*)</source>
        <translation>Toate fișierele (*)</translation>
    </message>
    <message>
        <source>Band/Mode QSL Chart</source>
        <translation>Diagrama QSL bandă/mod</translation>
    </message>
    <message>
        <source>Confirmed</source>
        <translation>Confirmat</translation>
    </message>
    <message>
        <source>Do you want to save your changes?</source>
        <translation>Doriți să salvați modificările?</translation>
    </message>
    <message>
        <source>Documentation</source>
        <translation type="vanished">Documentație</translation>
    </message>
    <message>
        <source>Varnel</source>
        <translation>Varnel</translation>
    </message>
    <message>
        <source>Entity:</source>
        <translation>Entitate:</translation>
    </message>
    <message>
        <source>Exit</source>
        <translation type="vanished">Ieșire</translation>
    </message>
    <message>
        <source>File</source>
        <translation type="vanished">Fișier</translation>
    </message>
    <message>
        <source>General Settings</source>
        <translation type="vanished">Setări generale</translation>
    </message>
    <message>
        <source>Help</source>
        <translation type="vanished">Ajutor</translation>
    </message>
    <message>
        <source>Language</source>
        <translation type="vanished">Limbă</translation>
    </message>
    <message>
        <source>Layout Settings</source>
        <translation>Setări machete</translation>
    </message>
    <message>
        <source>Load ADIF</source>
        <translation type="vanished">Încarcă ADIF</translation>
    </message>
    <message>
        <source>Load ADIF file</source>
        <translation>Încarcă fișierul ADIF</translation>
    </message>
    <message>
        <source>Not confirmed</source>
        <translation>Neconfirmat</translation>
    </message>
    <message>
        <source>Not worked</source>
        <translation>Nelucrat</translation>
    </message>
    <message>
        <source>Preparing to print...</source>
        <translation>Se pregătește tipărirea...</translation>
    </message>
    <message>
        <source>Print</source>
        <translation type="vanished">Tipărește</translation>
    </message>
    <message>
        <source>The contacts of the log could not be shown: %1</source>
        <translation>Contactele log-ului nu au putut fi afișate: %1</translation>
    </message>
    <message>
        <source>QSL sent, not confirmed</source>
        <translation>QSL trimis, neconfirmat</translation>
    </message>
    <message>
        <source>Save ADIF</source>
        <translation type="vanished">Salvează ADIF</translation>
    </message>
    <message>
        <source>Save ADIF As</source>
        <translation type="vanished">Salvează ADIF ca</translation>
    </message>
    <message>
        <source>Save ADIF file</source>
        <translation>Salvează fișierul ADIF</translation>
    </message>
    <message>
        <source>Settings</source>
        <translation type="vanished">Setări</translation>
    </message>
    <message>
        <source>The log has been modified.</source>
        <translation>Log-ul a fost modificat.</translation>
    </message>
    <message>
        <source>Update Application</source>
        <translation>Actualizează aplicația</translation>
    </message>
    <message>
        <source>There is no current layout to print with: create one in Layout Settings.</source>
        <translation>Nu există un șablon curent pentru tipărire: creați unul în Setări șablon.</translation>
    </message>
    <message>
        <source>The log database could not be opened; nothing was printed.</source>
        <translation>Baza de date a log-ului nu a putut fi deschisă; nu s-a tipărit nimic.</translation>
    </message>
    <message>
        <source>The contacts could not be read; nothing was printed.</source>
        <translation>Contactele nu au putut fi citite; nu s-a tipărit nimic.</translation>
    </message>
    <message>
        <source>The printer could not be started; no contact was marked as sent.</source>
        <translation>Imprimanta nu a putut fi pornită; niciun contact nu a fost marcat ca trimis.</translation>
    </message>
    <message>
        <source>The printer could not start a new page; no contact was marked as sent.</source>
        <translation>Imprimanta nu a putut începe o pagină nouă; niciun contact nu a fost marcat ca trimis.</translation>
    </message>
    <message>
        <source>None of the selected contacts could be read; nothing was printed.</source>
        <translation>Niciunul dintre contactele selectate nu a putut fi citit; nu s-a tipărit nimic.</translation>
    </message>
    <message>
        <source>The print job could not be completed; no contact was marked as sent.</source>
        <translation>Lucrarea de tipărire nu a putut fi încheiată; niciun contact nu a fost marcat ca trimis.</translation>
    </message>
    <message>
        <source>The labels were printed, but the contacts could not be marked as sent.</source>
        <translation>Etichetele au fost tipărite, dar contactele nu au putut fi marcate ca trimise.</translation>
    </message>
    <message>
        <source>No contact is selected: select the contacts to print in the log table.</source>
        <translation>Niciun contact nu este selectat: selectați în tabelul log-ului contactele de tipărit.</translation>
    </message>
    <message>
        <source>The labels were not printed: %1 could not be written (%2). No contact was marked as sent.</source>
        <translation>Etichetele nu au fost tipărite: fișierul %1 nu a putut fi scris (%2). Niciun contact nu a fost marcat ca trimis.</translation>
    </message>
    <message>
        <source>Varnel closes as soon as the work in progress has ended.</source>
        <translation>Varnel se va închide imediat ce operația în curs se încheie.</translation>
    </message>
    <message>
        <source>The layout &quot;%1&quot; has no items: place items on it in Layout Settings. Nothing was printed and no contact was marked as sent.</source>
        <translation>Șablonul „%1” nu are elemente: așezați elemente pe el în Setări machete. Nu s-a tipărit nimic și niciun contact nu a fost marcat ca trimis.</translation>
    </message>
    <message>
        <source>The log %1 has been modified.</source>
        <translation>Log-ul %1 a fost modificat.</translation>
    </message>
    <message>
        <source>Print Pre&amp;view...</source>
        <translation>Pre&amp;vizualizare tipărire...</translation>
    </message>
    <message>
        <source>No contact is selected: select the contacts to preview in the log table.</source>
        <translation>Niciun contact nu este selectat: selectați în tabelul log-ului contactele de previzualizat.</translation>
    </message>
    <message>
        <source>&amp;Edit</source>
        <translation>&amp;Editare</translation>
    </message>
    <message>
        <source>The marks of the last print could not be taken back (%1); they are all still there.</source>
        <translation>Marcajele ultimei tipăriri nu au putut fi anulate (%1); au rămas toate neschimbate.</translation>
    </message>
    <message>
        <source>Taking back the marks of the last print...</source>
        <translation>Se anulează marcajele ultimei tipăriri...</translation>
    </message>
    <message>
        <source>The marks of the last print were taken back from 1 contact.</source>
        <translation>Marcajele ultimei tipăriri au fost anulate la 1 contact.</translation>
    </message>
    <message numerus="yes">
        <source>The marks of the last print were taken back from %Ln contacts.</source>
        <translation>
            <numerusform>Marcajele ultimei tipăriri au fost anulate la %Ln contact.</numerusform>
            <numerusform>Marcajele ultimei tipăriri au fost anulate la %Ln contacte.</numerusform>
            <numerusform>Marcajele ultimei tipăriri au fost anulate la %Ln de contacte.</numerusform>
        </translation>
    </message>
    <message>
        <source>&amp;Undo Marks of the Last Print</source>
        <translation>&amp;Anulează marcajele ultimei tipăriri</translation>
    </message>
    <message>
        <source>&amp;File</source>
        <translation>&amp;Fișier</translation>
    </message>
    <message>
        <source>Open &amp;Recent</source>
        <translation>Deschise &amp;recent</translation>
    </message>
    <message>
        <source>&amp;Settings</source>
        <translation>&amp;Setări</translation>
    </message>
    <message>
        <source>La&amp;nguage</source>
        <translation>&amp;Limbă</translation>
    </message>
    <message>
        <source>&amp;Help</source>
        <translation>&amp;Ajutor</translation>
    </message>
    <message>
        <source>&amp;Load ADIF...</source>
        <translation>În&amp;carcă ADIF...</translation>
    </message>
    <message>
        <source>&amp;Save ADIF</source>
        <translation>&amp;Salvează ADIF</translation>
    </message>
    <message>
        <source>Save ADIF &amp;As...</source>
        <translation>Salvează ADIF c&amp;a...</translation>
    </message>
    <message>
        <source>&amp;Print...</source>
        <translation>&amp;Tipărește...</translation>
    </message>
    <message>
        <source>E&amp;xit</source>
        <translation>I&amp;eșire</translation>
    </message>
    <message>
        <source>&amp;General Settings...</source>
        <translation>Setări &amp;generale...</translation>
    </message>
    <message>
        <source>&amp;Layout Settings...</source>
        <translation>Setări &amp;machete...</translation>
    </message>
    <message>
        <source>&amp;Update Application...</source>
        <translation>&amp;Actualizează aplicația...</translation>
    </message>
    <message>
        <source>&amp;Documentation</source>
        <translation>&amp;Documentație</translation>
    </message>
    <message>
        <source>&amp;About</source>
        <translation>Des&amp;pre</translation>
    </message>
    <message>
        <source>&amp;English</source>
        <translation>&amp;English</translation>
    </message>
    <message>
        <source>&amp;Română</source>
        <translation>&amp;Română</translation>
    </message>
    <message>
        <source>The log %1 is no longer there; it was taken off the recent logs.</source>
        <translation>Log-ul %1 nu mai există; a fost scos din lista log-urilor recente.</translation>
    </message>
</context>
<context>
    <name>NoticeBar</name>
    <message>
        <source>Close this notice</source>
        <translation>Închide această notificare</translation>
    </message>
</context>
<context>
    <name>Progress</name>
    <message>
        <source>Please wait...</source>
        <translation>Vă rugăm să așteptați...</translation>
    </message>
</context>
<context>
    <name>QLabelPreview</name>
    <message>
        <source>Remove</source>
        <translation>Elimină</translation>
    </message>
</context>
<context>
    <name>Qrz</name>
    <message>
        <source>The callbook service refused the login: %1</source>
        <translation>Serviciul callbook a refuzat autentificarea: %1</translation>
    </message>
    <message>
        <source>The callbook service answered with HTTP status %1.</source>
        <translation>Serviciul callbook a răspuns cu starea HTTP %1.</translation>
    </message>
    <message>
        <source>The request to the callbook service failed (network error %1).</source>
        <translation>Cererea către serviciul callbook a eșuat (eroare de rețea %1).</translation>
    </message>
    <message>
        <source>The callbook service sent an answer that could not be read.</source>
        <translation>Serviciul callbook a trimis un răspuns care nu a putut fi citit.</translation>
    </message>
    <message>
        <source>The callbook service opened no session in %1 logins.</source>
        <translation>Serviciul callbook nu a deschis nicio sesiune în %1 autentificări.</translation>
    </message>
    <message>
        <source>The callbook service answered the login without a session key.</source>
        <translation>Serviciul callbook a răspuns la autentificare fără o cheie de sesiune.</translation>
    </message>
    <message>
        <source>The callbook service did not answer in time.</source>
        <translation>Serviciul callbook nu a răspuns la timp.</translation>
    </message>
    <message>
        <source>The callbook service&apos;s answer was too large.</source>
        <translation>Răspunsul serviciului callbook a fost prea mare.</translation>
    </message>
    <message>
        <source>The callbook lookup did not come to an end within %1 s.</source>
        <translation>Căutarea în callbook nu s-a încheiat în %1 s.</translation>
    </message>
    <message>
        <source>The callbook service refused the user name or the password; correct them in the General Settings.</source>
        <translation>Serviciul callbook a refuzat numele de utilizator sau parola; corectați-le în Setări generale.</translation>
    </message>
    <message>
        <source>The callbook service cannot be asked: the program&apos;s network module %1 is missing or damaged. Installing the program again restores it.</source>
        <translation>Serviciul callbook nu poate fi interogat: modulul de rețea al programului, %1, lipsește sau este deteriorat. Reinstalarea programului îl restabilește.</translation>
    </message>
</context>
<context>
    <name>QslItemCatalogue</name>
    <message>
        <source>Call</source>
        <translation>Indicativ</translation>
    </message>
    <message>
        <source>Date</source>
        <translation>Data</translation>
    </message>
    <message>
        <source>Time</source>
        <translation>Ora</translation>
    </message>
    <message>
        <source>Band</source>
        <translation>Bandă</translation>
    </message>
    <message>
        <source>Frequency</source>
        <translation>Frecvență</translation>
    </message>
    <message>
        <source>Mode</source>
        <translation>Mod</translation>
    </message>
    <message>
        <source>Report</source>
        <translation>Raport</translation>
    </message>
    <message>
        <source>Check mark</source>
        <translation>Bifă</translation>
    </message>
    <message>
        <source>Ellipse</source>
        <translation>Elipsă</translation>
    </message>
    <message>
        <source>Custom text</source>
        <translation>Text personalizat</translation>
    </message>
    <message>
        <source>QSL PSE</source>
        <translation>QSL PSE</translation>
    </message>
    <message>
        <source>QSL TNX</source>
        <translation>QSL TNX</translation>
    </message>
    <message>
        <source>/P</source>
        <translation>/P</translation>
    </message>
    <message>
        <source>/M</source>
        <translation>/M</translation>
    </message>
    <message>
        <source>/MM</source>
        <translation>/MM</translation>
    </message>
    <message>
        <source>/AM</source>
        <translation>/AM</translation>
    </message>
    <message>
        <source>Follows your own call sign: ticked only on the labels of contacts made as %1, that is when the contact&apos;s station call sign, else its operator, else the call sign in the station settings ends in %1.</source>
        <translation>Urmează propriul indicativ: bifat doar pe etichetele legăturilor făcute ca %1, adică atunci când indicativul stației din legătură, altfel operatorul ei, altfel indicativul din setările stației se termină în %1.</translation>
    </message>
</context>
<context>
    <name>QslPrintOptions</name>
    <message>
        <source>Direct</source>
        <translation>Direct</translation>
    </message>
    <message>
        <source>Electronic</source>
        <translation>Electronic</translation>
    </message>
    <message>
        <source>Manager</source>
        <translation>Manager</translation>
    </message>
    <message>
        <source>Bureau</source>
        <translation>Birou QSL</translation>
    </message>
</context>
<context>
    <name>QslPrintOptionsWidget</name>
    <message>
        <source>Labels</source>
        <translation>Etichete</translation>
    </message>
    <message>
        <source>&amp;Start at label:</source>
        <translation>Î&amp;ncepe cu eticheta:</translation>
    </message>
    <message>
        <source>The first free label of the first sheet, counted row by row from the top left</source>
        <translation>Prima etichetă liberă a primei coli, numărată rând cu rând din stânga sus</translation>
    </message>
    <message>
        <source>Print &amp;outlines</source>
        <translation>Tipărește &amp;contururile</translation>
    </message>
    <message>
        <source>Draws the border of every label, for a test on plain paper held against a sheet</source>
        <translation>Desenează conturul fiecărei etichete, pentru o probă pe hârtie simplă pusă peste o coală</translation>
    </message>
    <message>
        <source>O&amp;rder:</source>
        <translation>O&amp;rdine:</translation>
    </message>
    <message>
        <source>As in the table</source>
        <translation>Ca în tabel</translation>
    </message>
    <message>
        <source>Bureau order</source>
        <translation>Ordinea biroului QSL</translation>
    </message>
    <message>
        <source>Sent &amp;via:</source>
        <translation>Trimis &amp;prin:</translation>
    </message>
</context>
<context>
    <name>QslStockDatabase</name>
    <message>
        <source>No label stock database was found (looked in %1): only a custom sheet can be chosen. Installing the package glabels-data adds the sheets of many makers.</source>
        <translation>Nu a fost găsită nicio bază de date cu coli de etichete (căutat în %1): se poate alege doar o coală personalizată. Instalarea pachetului glabels-data adaugă colile multor producători.</translation>
    </message>
    <message>
        <source>The label stock database in %1 holds no template files: only a custom sheet can be chosen.</source>
        <translation>Baza de date cu coli de etichete din %1 nu conține fișiere de șabloane: se poate alege doar o coală personalizată.</translation>
    </message>
    <message>
        <source>The paper sizes of the label stock database could not be read from %1 (%2): only a custom sheet can be chosen.</source>
        <translation>Dimensiunile hârtiei din baza de date cu coli de etichete nu au putut fi citite din %1 (%2): se poate alege doar o coală personalizată.</translation>
    </message>
    <message>
        <source>The paper sizes of the label stock database in %1 are damaged (%2): only a custom sheet can be chosen.</source>
        <translation>Dimensiunile hârtiei din baza de date cu coli de etichete din %1 sunt deteriorate (%2): se poate alege doar o coală personalizată.</translation>
    </message>
</context>
<context>
    <name>QsoDetailsPanel</name>
    <message>
        <source>QSO Details</source>
        <translation>Detalii QSO</translation>
    </message>
    <message>
        <source>Date:</source>
        <translation>Data:</translation>
    </message>
    <message>
        <source>Country:</source>
        <translation>Țară:</translation>
    </message>
    <message>
        <source>Start:</source>
        <translation>Început:</translation>
    </message>
    <message>
        <source>Frequency:</source>
        <translation>Frecvență:</translation>
    </message>
    <message>
        <source>End:</source>
        <translation>Sfârșit:</translation>
    </message>
    <message>
        <source>Band:</source>
        <translation>Bandă:</translation>
    </message>
    <message>
        <source>Call:</source>
        <translation>Indicativ:</translation>
    </message>
    <message>
        <source>Mode:</source>
        <translation>Mod:</translation>
    </message>
    <message>
        <source>RST Sent:</source>
        <translation>RST trimis:</translation>
    </message>
    <message>
        <source>QTH:</source>
        <translation>QTH:</translation>
    </message>
    <message>
        <source>RST Rcvd:</source>
        <translation>RST primit:</translation>
    </message>
    <message>
        <source>Grid:</source>
        <translation>Careu:</translation>
    </message>
    <message>
        <source>Name:</source>
        <translation>Nume:</translation>
    </message>
</context>
<context>
    <name>StopLoadPrompt</name>
    <message>
        <source>The log %1 is still being loaded.</source>
        <translation>Log-ul %1 se încarcă încă.</translation>
    </message>
    <message>
        <source>Stop loading it and close Varnel? The log loaded before is kept.</source>
        <translation>Opriți încărcarea și închideți Varnel? Log-ul încărcat anterior se păstrează.</translation>
    </message>
    <message>
        <source>&amp;Stop Loading</source>
        <translation>&amp;Oprește încărcarea</translation>
    </message>
    <message>
        <source>&amp;Continue Loading</source>
        <translation>&amp;Continuă încărcarea</translation>
    </message>
</context>
<context>
    <name>Updater</name>
    <message>
        <source>Cancel</source>
        <translation>Anulează</translation>
    </message>
    <message>
        <source>Checking...</source>
        <translation>Se verifică...</translation>
    </message>
    <message>
        <source>Close</source>
        <translation>Închide</translation>
    </message>
    <message>
        <source>Download</source>
        <translation>Descarcă</translation>
    </message>
    <message>
        <source>New version available: </source>
        <translation>Versiune nouă disponibilă: </translation>
    </message>
    <message>
        <source>This is the latest version.</source>
        <translation>Aceasta este cea mai recentă versiune.</translation>
    </message>
    <message>
        <source>Updater</source>
        <translation>Actualizare</translation>
    </message>
    <message>
        <source>The update check failed.</source>
        <translation>Verificarea actualizărilor a eșuat.</translation>
    </message>
    <message>
        <source>The update server answered with HTTP status %1.</source>
        <translation>Serverul de actualizări a răspuns cu starea HTTP %1.</translation>
    </message>
    <message>
        <source>The update server did not answer in time.</source>
        <translation>Serverul de actualizări nu a răspuns la timp.</translation>
    </message>
    <message>
        <source>The update server&apos;s answer was too large.</source>
        <translation>Răspunsul serverului de actualizări a fost prea mare.</translation>
    </message>
    <message>
        <source>The update server could not be reached (network error %1).</source>
        <translation>Serverul de actualizări nu a putut fi contactat (eroare de rețea %1).</translation>
    </message>
    <message>
        <source>The update document is damaged: its element %1 holds no text.</source>
        <translation>Documentul de actualizare este deteriorat: elementul său %1 nu conține text.</translation>
    </message>
    <message>
        <source>The update document names no release number.</source>
        <translation>Documentul de actualizare nu indică numărul versiunii.</translation>
    </message>
    <message>
        <source>The server&apos;s answer is not an update document.</source>
        <translation>Răspunsul serverului nu este un document de actualizare.</translation>
    </message>
    <message>
        <source>Updates cannot be checked: the program&apos;s network module %1 is missing or damaged. Installing the program again restores it.</source>
        <translation>Actualizările nu pot fi verificate: modulul de rețea al programului, %1, lipsește sau este deteriorat. Reinstalarea programului îl restabilește.</translation>
    </message>
</context>
<context>
    <name>Worked</name>
    <message>
        <source>no entity could be read from it</source>
        <translation>nicio entitate nu a putut fi citită din el</translation>
    </message>
    <message>
        <source>the working database did not take its prefixes: %1</source>
        <translation>baza de date de lucru nu i-a primit prefixele: %1</translation>
    </message>
</context>
<context>
    <name>WorkingDatabaseCheck</name>
    <message>
        <source>the tables %1 are missing</source>
        <translation>lipsesc tabelele %1</translation>
    </message>
    <message>
        <source>The working database %1 was damaged (%2) and was kept as %3.</source>
        <translation>Baza de date de lucru %1 era deteriorată (%2) și a fost păstrată ca %3.</translation>
    </message>
    <message>
        <source>The working database %1 was damaged (%2). The program started from a clean copy and kept the damaged file as %3; logs can be loaded as usual.</source>
        <translation>Baza de date de lucru %1 era deteriorată (%2). Programul a pornit de la o copie curată și a păstrat fișierul deteriorat ca %3; log-urile pot fi încărcate ca de obicei.</translation>
    </message>
    <message>
        <source>The working database %1 is damaged (%2): logs cannot be loaded. Put the varnel.sqlite of a fresh installation of the program in its place and start the program again.</source>
        <translation>Baza de date de lucru %1 este deteriorată (%2): log-urile nu pot fi încărcate. Puneți în locul ei fișierul varnel.sqlite al unei instalări noi a programului și porniți din nou programul.</translation>
    </message>
    <message>
        <source>The working database %1 is damaged (%2): logs cannot be loaded. It could not be set aside for a clean copy (%3); make its folder writable and start the program again.</source>
        <translation>Baza de date de lucru %1 este deteriorată (%2): log-urile nu pot fi încărcate. Nu a putut fi pusă deoparte pentru o copie curată (%3); faceți ca dosarul ei să poată fi scris și porniți din nou programul.</translation>
    </message>
    <message>
        <source>The database %1 that came with the program is missing: logs cannot be loaded. Install the program again.</source>
        <translation>Baza de date %1 livrată cu programul lipsește: log-urile nu pot fi încărcate. Instalați din nou programul.</translation>
    </message>
    <message>
        <source>The database %1 that came with the program is damaged (%2): logs cannot be loaded. Install the program again.</source>
        <translation>Baza de date %1 livrată cu programul este deteriorată (%2): log-urile nu pot fi încărcate. Instalați din nou programul.</translation>
    </message>
    <message>
        <source>The working database %1 is missing: logs cannot be loaded. Install the program again.</source>
        <translation>Baza de date de lucru %1 lipsește: log-urile nu pot fi încărcate. Instalați din nou programul.</translation>
    </message>
    <message>
        <source>The working database %1 could not be made: the disk holding it has %2 free, and it needs %3. Free some space on that disk and start the program again.</source>
        <translation>Baza de date de lucru %1 nu a putut fi creată: discul pe care se află are %2 liberi, iar ea are nevoie de %3. Eliberați spațiu pe acel disc și porniți din nou programul.</translation>
    </message>
    <message>
        <source>The working database %1 could not be made from %2 (%3): logs cannot be loaded. Start the program again once its folder can be written.</source>
        <translation>Baza de date de lucru %1 nu a putut fi creată din %2 (%3): log-urile nu pot fi încărcate. Porniți din nou programul după ce dosarul ei poate fi scris.</translation>
    </message>
</context>
<context>
    <name>WorkingDatabaseSession</name>
    <message>
        <source>the file does not exist</source>
        <translation>fișierul nu există</translation>
    </message>
    <message>
        <source>The working database %1 could not be opened (%2): logs cannot be loaded. Start the program again once it can be.</source>
        <translation>Baza de date de lucru %1 nu a putut fi deschisă (%2): log-urile nu pot fi încărcate. Porniți din nou programul când ea poate fi deschisă.</translation>
    </message>
    <message>
        <source>The working database %1 is in use by another program: logs cannot be loaded while it is. Close that program; the next load tries again.</source>
        <translation>Baza de date de lucru %1 este folosită de un alt program: log-urile nu pot fi încărcate cât timp este folosită. Închideți acel program; următoarea încărcare va încerca din nou.</translation>
    </message>
    <message>
        <source>The working database %1 cannot be written (%2): logs cannot be loaded. Make it writable; the next load tries again.</source>
        <translation>În baza de date de lucru %1 nu se poate scrie (%2): log-urile nu pot fi încărcate. Faceți-o să poată fi scrisă; următoarea încărcare va încerca din nou.</translation>
    </message>
    <message>
        <source>The country prefix file %1 could not be read (%2): entities are not shown.</source>
        <translation>Fișierul de prefixe %1 nu a putut fi citit (%2): entitățile nu sunt afișate.</translation>
    </message>
</context>
</TS>
