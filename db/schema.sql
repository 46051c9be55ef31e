/*
  Schema of the dining-hall database: the main file QAVKOOP.GDB and every
  operator file QAVKOOPn.GDB carry the same tables.

  Firebird 3, SQL dialect 3, default character set WIN1254. The script holds no
  CREATE DATABASE: tools/initdb creates the file and runs this script on it (so
  can isql-fb on an empty file). Statements end with ";", the trigger is
  written between SET TERM lines.

  Conventions:
  - Keys are plain columns, numbered by the program ("largest key plus 1");
    there are no primary keys, foreign keys or unique constraints unless a
    table below says so, because several tables hold duplicate keys by design.
  - Yes/no columns hold the texts 'True' and 'False'.
  - Sorted name columns take the domains AD_TRn: VARCHAR(n) in Turkish order.
  - The picture text blobs KOOPERATIF.LOGO and PERSONEL.RESIM carry character
    set NONE so that no attachment transliterates the bitmap bytes.
  - A few copy targets are wider than the columns they are copied from would
    suggest (ISLEM.TUR1, ISLEM.TEL, ISLEM.ADI, TEMPSMS, DURUM.DEPARTMANI,
    TEMPGUNLUK.DEPARTMANI, the ODEMETURU columns of BORC, ODEME, TEMPALACAK and
    TEMPBORC, TAHAKKUK.ODEMEAD, TURTANIM.HESAPKODU, BANKAHAREKET.DEKONT and
    ADSOYAD): each is as wide as its source, so a copied value always fits.
  - The pending lines of TEMPBORC and TEMPALACAK carry the exchange rate KUR of
    a line in another currency than "TL", which the booked debt or payment takes.
*/

ALTER DATABASE SET DEFAULT CHARACTER SET WIN1254;

/* Names that lists, reports and drop-downs sort (card holders, passages, the
   classification definitions): Turkish order, so "Çelik" comes after "Can" and
   "İdari İşler" before "Montaj". Comparisons keep letter case. */
CREATE DOMAIN AD_TR40 AS VARCHAR(40) CHARACTER SET WIN1254 COLLATE PXW_TURK;
CREATE DOMAIN AD_TR70 AS VARCHAR(70) CHARACTER SET WIN1254 COLLATE PXW_TURK;
CREATE DOMAIN AD_TR80 AS VARCHAR(80) CHARACTER SET WIN1254 COLLATE PXW_TURK;
CREATE DOMAIN AD_TR90 AS VARCHAR(90) CHARACTER SET WIN1254 COLLATE PXW_TURK;
CREATE DOMAIN AD_TR100 AS VARCHAR(100) CHARACTER SET WIN1254 COLLATE PXW_TURK;
CREATE DOMAIN AD_TR180 AS VARCHAR(180) CHARACTER SET WIN1254 COLLATE PXW_TURK;

/* ------------------------------------------------------------------------
   Application shell
   ------------------------------------------------------------------------ */

/* Operator rows; the row with the lowest BLGLKODU of the main file is also
   the workstation's settings record. */
CREATE TABLE KOOPERATIF (
  BLGLKODU    DOUBLE PRECISION NOT NULL,
  UNVANI      VARCHAR(80),
  ADI_SOYADI  VARCHAR(40),
  TEL1        VARCHAR(15),
  TEL2        VARCHAR(15),
  FAX         VARCHAR(15),
  VERGI_DR    VARCHAR(20),
  VERGI_NO    VARCHAR(20),
  ADRESI      VARCHAR(150),
  TCKIMLIK    VARCHAR(30),
  DOGYER      VARCHAR(60),
  DOGTAR      DATE,
  VERGIDAIRE  DATE,
  VERGINO     VARCHAR(60),
  ODA         VARCHAR(50),
  TEL         VARCHAR(40),
  TEL3        VARCHAR(30),
  CEP         VARCHAR(40),
  EMAIL       VARCHAR(30),
  RESIM       BLOB SUB_TYPE BINARY,
  REGISTER    VARCHAR(100),
  AKTIF       INTEGER,
  FAIZORANI   DOUBLE PRECISION,
  FAIZTIPI    VARCHAR(30),
  OPSIYONGUN  INTEGER,
  SAYAC       INTEGER,
  LOGO        BLOB SUB_TYPE TEXT CHARACTER SET NONE,
  TETIK       VARCHAR(10),
  SAYMA       VARCHAR(10)
);

/* Program users. PAROLA holds a bcrypt hash. */
CREATE TABLE PERSONEL (
  SIRA        INTEGER,
  AD          VARCHAR(60),
  SOYAD       VARCHAR(60),
  BABAAD      VARCHAR(80),
  SICILNO     VARCHAR(80),
  ADRES1      VARCHAR(100),
  ADRES2      VARCHAR(80),
  CEPTEL      INTEGER,
  TEL1        INTEGER,
  TEL2        INTEGER,
  FAX         INTEGER,
  EMAIL       VARCHAR(60),
  BANKAAD     VARCHAR(80),
  HESAPNO     VARCHAR(60),
  ACIKLAMA    VARCHAR(100),
  KULLANICI   VARCHAR(60),
  PAROLA      VARCHAR(60),
  TCKIMLIK    VARCHAR(20),
  OGDURUMU    VARCHAR(30),
  UYRUGU      VARCHAR(20),
  ISTIHDAM    VARCHAR(30),
  RESIM       BLOB SUB_TYPE TEXT CHARACTER SET NONE
);

/* ------------------------------------------------------------------------
   Card holders, meal rights, terminals
   ------------------------------------------------------------------------ */

/* Card holders: the card-holder columns first, then the member columns of
   the finance windows. */
CREATE TABLE KART (
  SIRA          DOUBLE PRECISION,
  UYENO         VARCHAR(30),
  KARTNO        INTEGER,
  ADI           AD_TR40,
  SOYADI        AD_TR40,
  UNVANI        VARCHAR(40),
  SIRKETI       AD_TR40,
  DEPARTMANI    AD_TR180,
  BOLUMU        AD_TR40,
  GRUBU         AD_TR40,
  ADRES         VARCHAR(240),
  IL            VARCHAR(40),
  ILCE          VARCHAR(40),
  TEL           VARCHAR(40),
  CEPTEL        VARCHAR(40),
  EMAIL         VARCHAR(40),
  KANGRUBU      VARCHAR(40),
  BASTAR        DATE,
  BITTAR        DATE,
  SERI          VARCHAR(30),
  SNO           VARCHAR(30),
  TCKIMLIK      VARCHAR(11),
  BABAAD        VARCHAR(30),
  ANAAD         VARCHAR(30),
  DOGUMYER      VARCHAR(30),
  DOGUMTAR      DATE,
  MEDENIHAL     VARCHAR(30),
  NIL           VARCHAR(30),
  NILCE         VARCHAR(30),
  MAHALLE       VARCHAR(30),
  KOY           VARCHAR(30),
  CILT          VARCHAR(30),
  AILESIRANO    VARCHAR(30),
  NSIRANO       VARCHAR(30),
  VERILDIGIYER  VARCHAR(30),
  VERNEDENI     VARCHAR(30),
  VARILISTAR    DATE,
  ACIKLAMA      VARCHAR(400),
  UCRET1        DOUBLE PRECISION,
  UCRET2        DOUBLE PRECISION,
  UCRET3        DOUBLE PRECISION,
  UCRET4        DOUBLE PRECISION,
  UCRET5        DOUBLE PRECISION,
  UCRET6        DOUBLE PRECISION,
  RESIM         BLOB SUB_TYPE BINARY,
  OZELNOT1      VARCHAR(60),
  OZELNOT2      VARCHAR(60),
  OZELNOT3      VARCHAR(60),
  OZELNOT4      VARCHAR(60),
  OZELNOT5      VARCHAR(60),
  OZELNOT6      VARCHAR(60),
  YAKINIAD      VARCHAR(30),
  YAKINITEL     VARCHAR(30),
  ISLEM         VARCHAR(30),
  KOOPID        VARCHAR(30),
  FAX           VARCHAR(30),
  KONTOR        VARCHAR(10),
  TETIK         VARCHAR(10),
  HAFTALIK      VARCHAR(10),
  CARIKODU      INTEGER,
  OZEL_KODU1    VARCHAR(15),
  OZEL_KODU2    VARCHAR(15),
  OZEL_KODU3    VARCHAR(15),
  NOT1          VARCHAR(120),
  NOT2          VARCHAR(120),
  YAPIALANI     VARCHAR(20),
  KAYIT_TARIHI  DATE,
  IPTALTARIHI   DATE,
  E_MAIL        VARCHAR(100),
  BELGE1        VARCHAR(10),
  BELGE2        VARCHAR(10),
  BELGE3        VARCHAR(10),
  BELGE4        VARCHAR(10),
  BELGE5        VARCHAR(10),
  BELGE6        VARCHAR(10),
  BELGE7        VARCHAR(10),
  EVADRESI      VARCHAR(150),
  EVTEL         VARCHAR(30),
  EVCEP         VARCHAR(30),
  EVIL          VARCHAR(30),
  EVILCE        VARCHAR(30),
  EVEMAIL       VARCHAR(40),
  ISADRES       VARCHAR(100),
  ISTEL         VARCHAR(30),
  ISCEP         VARCHAR(30),
  ISIL          VARCHAR(30),
  ISILCE        VARCHAR(30),
  ISEMAIL       VARCHAR(40),
  BANKA         VARCHAR(25),
  HESAPNO       VARCHAR(25),
  ANAADI        VARCHAR(25),
  BABAADI       VARCHAR(25),
  DOGUMYERI     VARCHAR(25),
  TCKIMLIKNO    VARCHAR(11),
  DOGUMTARIHI   DATE,
  MEDENIHALI    VARCHAR(10),
  ARACPLAKASI   VARCHAR(40),
  ARACPLAKASI2  VARCHAR(40),
  BOY           VARCHAR(20),
  KILO          VARCHAR(20),
  YAGYUZDESI    VARCHAR(20),
  KASYUZDESI    VARCHAR(20),
  OLCULER       VARCHAR(40)
);

/* Meal entitlements by date range. */
CREATE TABLE HAKEDIS (
  SIRA     INTEGER,
  KARTID   INTEGER,
  BASTAR   DATE,
  BITTAR   DATE,
  OGUNADI  VARCHAR(30),
  BASSAAT  TIME,
  BITSAAT  TIME,
  CIKIS    TIME,
  MIKTAR   INTEGER,
  TUTAR    DOUBLE PRECISION,
  TUTAR1   DOUBLE PRECISION,
  TUTAR2   DOUBLE PRECISION,
  TUTAR3   DOUBLE PRECISION,
  GUN      VARCHAR(60)
);

/* Meal entitlements by weekday. */
CREATE TABLE HHAKEDIS (
  SIRA     INTEGER,
  KARTID   INTEGER,
  GUN      VARCHAR(60),
  OGUNADI  VARCHAR(30),
  BASSAAT  TIME,
  BITSAAT  TIME,
  MIKTAR   INTEGER,
  TUTAR    DOUBLE PRECISION,
  TUTAR1   DOUBLE PRECISION,
  TUTAR2   DOUBLE PRECISION,
  TUTAR3   DOUBLE PRECISION,
  BASTAR   DATE,
  BITTAR   DATE
);

/* The weekly template that the bulk grant copies into HHAKEDIS. */
CREATE TABLE YHAKEDIS (
  SIRA     INTEGER,
  KARTID   INTEGER,
  GUN      VARCHAR(60),
  OGUNADI  VARCHAR(30),
  BASSAAT  TIME,
  BITSAAT  TIME,
  MIKTAR   INTEGER,
  TUTAR    DOUBLE PRECISION,
  TUTAR1   DOUBLE PRECISION,
  TUTAR2   DOUBLE PRECISION,
  TUTAR3   DOUBLE PRECISION,
  BASTAR   DATE,
  BITTAR   DATE
);

/* Meal credits. */
CREATE TABLE KONTORHAKKI (
  KARTID  INTEGER,
  TARIH   DATE,
  KONTOR  INTEGER,
  TARIHB  DATE
);

/* Prepaid money, one row per load period. */
CREATE TABLE PARAYUKLEME (
  SIRA     INTEGER,
  KARTID   INTEGER,
  KARTNO   INTEGER,
  ADSOYAD  VARCHAR(150),
  TARIH    DATE,
  TARIH2   DATE,
  FIYATI   DOUBLE PRECISION
);

/* Classification names, referred to by name from KART. */
CREATE TABLE SIRKETTANIM (
  SIRA      INTEGER,
  ADI       AD_TR70,
  ACIKLAMA  VARCHAR(120)
);

CREATE TABLE DEPARTMANTANIM (
  SIRA      INTEGER,
  ADI       AD_TR180,
  ACIKLAMA  VARCHAR(140)
);

CREATE TABLE BOLUMTANIM (
  SIRA      INTEGER,
  ADI       AD_TR80,
  ACIKLAMA  VARCHAR(140)
);

CREATE TABLE GRUPTANIM (
  SIRA      INTEGER,
  GRUPAD    AD_TR80,
  ACIKLAMA  VARCHAR(90)
);

CREATE TABLE TIPITANIM (
  SIRA      INTEGER,
  ADI       AD_TR80,
  ACIKLAMA  VARCHAR(90)
);

/* Meals with their hours and price tiers. */
CREATE TABLE OGUNTANIM (
  SIRA     INTEGER,
  OGUNADI  VARCHAR(30),
  BASLAMA  TIME,
  BITIS    TIME,
  CIKIS    TIME,
  TUTAR    DOUBLE PRECISION,
  TUTAR1   DOUBLE PRECISION,
  TUTAR2   DOUBLE PRECISION,
  TUTAR3   DOUBLE PRECISION,
  BAZ      VARCHAR(10),
  GRUBU    VARCHAR(80)
);

/* Terminals: PASSWORD holds the brand, PORTNO the reader kind. */
CREATE TABLE BAGLANTI (
  SIRA            INTEGER,
  CIHAZNO         INTEGER,
  CIHAZADI        VARCHAR(120),
  MAKINENO        INTEGER,
  PASSWORD        VARCHAR(50),
  PORTNO          VARCHAR(60),
  IPADRES         VARCHAR(50),
  IPPORT          VARCHAR(60),
  BAGTIP          VARCHAR(60),
  BAUDRATE        INTEGER,
  DURUMU          VARCHAR(60),
  GRUP            VARCHAR(80),
  ACIKLAMA        VARCHAR(100),
  CONNECTED       VARCHAR(20),
  PERSONELSAYISI  INTEGER,
  CPORT           VARCHAR(30),
  BAGLANTITIPI    INTEGER,
  SAYI            INTEGER
);

/* Device groups with their capacity. */
CREATE TABLE CIHAZGRUPTANIM (
  SIRA      INTEGER,
  ADI       AD_TR80,
  ACIKLAMA  VARCHAR(140),
  SAYI      INTEGER
);

/* Training entries; SIRA is the member's KART.SIRA. */
CREATE TABLE ANTREMAN (
  SIRA           INTEGER,
  TARIH          DATE,
  BASLANGICSAAT  TIME,
  BITISSAAT      TIME,
  EGITMEN        VARCHAR(100),
  PROGRAMADI     VARCHAR(100),
  HAREKETADI     VARCHAR(200),
  AGIRLIK        VARCHAR(40),
  SETSAYISI      VARCHAR(20),
  TEKRARSAYISI   VARCHAR(40),
  ACIKLAMA       VARCHAR(120),
  SURE           VARCHAR(80)
);

/* Diet entries. */
CREATE TABLE BESLENME (
  SIRA          INTEGER,
  KARTID        INTEGER,
  TARIH         DATE,
  ILGILIKISI    VARCHAR(90),
  ISLEMTIPI     VARCHAR(40),
  BASKILO       DOUBLE PRECISION,
  BITKILO       DOUBLE PRECISION,
  BESLENMEMENU  BLOB SUB_TYPE TEXT,
  KASORANI      VARCHAR(40),
  YAGORANI      VARCHAR(30),
  OLCULER       VARCHAR(40),
  ACIKLAMA      VARCHAR(300)
);

/* Training programme and exercise definitions. */
CREATE TABLE PROGRAMTANIM (
  SIRA        INTEGER,
  PROGRAMADI  VARCHAR(200),
  HAREKETADI  VARCHAR(230),
  ACIKLAMA    VARCHAR(200)
);

/* ------------------------------------------------------------------------
   Passages
   ------------------------------------------------------------------------ */

/* Passage rows, and the rows of the phone-call log (UYEKOD to FAX). */
CREATE TABLE ISLEM (
  SIRAKOD        INTEGER,
  TARIH          DATE,
  ISLEMTIPI      VARCHAR(40),
  ISLEMAD        VARCHAR(60),
  ILGILIKISIKOD  VARCHAR(30),
  ILGILIKISIAD   AD_TR100,
  PARMAKIZINO    VARCHAR(20),
  TEL            VARCHAR(40),
  SIRKETI        AD_TR90,
  DEPARTMAN      AD_TR180,
  BOLUMADI       AD_TR90,
  GRUBU          AD_TR90,
  TUR2           VARCHAR(80),
  TUR1           VARCHAR(120),
  YAKA           VARCHAR(90),
  EVRAKTURU      VARCHAR(50),
  GIDISTARIHI    DATE,
  GELISSAAT      TIME,
  DONUSTARIHI    DATE,
  CIKISSAAT      TIME,
  OGUNADI        VARCHAR(90),
  BANKAAD        AD_TR80,
  YGRUBU         VARCHAR(80),
  FIYAT          DOUBLE PRECISION,
  ACIKLAMA       VARCHAR(100),
  KONU           BLOB SUB_TYPE TEXT,
  DURUM          VARCHAR(10),
  KALAN          DOUBLE PRECISION,
  YUKLENEN       DOUBLE PRECISION,
  HARCANAN       DOUBLE PRECISION,
  UYEKOD         VARCHAR(30),
  UNVANI         VARCHAR(80),
  ADI            AD_TR100,
  SOYADI         AD_TR80,
  GORUSULENKISI  VARCHAR(50),
  FAX            VARCHAR(30)
);

/* Work table of the meal-count reports. */
CREATE TABLE TEMPGUNLUK (
  SIRA        INTEGER,
  PARMAKNO    INTEGER,
  ADSOYAD     VARCHAR(150),
  SIRKETI     VARCHAR(140),
  DEPARTMANI  AD_TR180,
  GRUBU       VARCHAR(140),
  SABAH       INTEGER,
  OGLE        INTEGER,
  AKSAM       INTEGER,
  GECE        INTEGER,
  TOPLAM      INTEGER,
  ACIKLAMA    VARCHAR(300),
  SABAHG      VARCHAR(30),
  OGLEG       VARCHAR(30),
  AKSAMG      VARCHAR(30),
  GECEG       VARCHAR(30),
  TARIH       DATE,
  TIP         VARCHAR(80)
);

/* Work table with two column sets: the person-day rows of the passage lists
   (PERSONELNO to TARIH) and the accrual totals ("TAHAKKUK TARIHI" to BIRIM),
   SIRA and KARTID shared. */
CREATE TABLE DURUM (
  SIRA               INTEGER,
  KARTID             INTEGER,
  PERSONELNO         INTEGER,
  ADSOYAD            VARCHAR(120),
  KURUMU             VARCHAR(80),
  DEPARTMANI         VARCHAR(180),
  GRUBU              VARCHAR(80),
  PARMAKNO           INTEGER,
  GIRIS              TIME,
  CIKIS              TIME,
  KALAN              TIME,
  TOPLAMSAAT         TIME,
  ACIKLAMA           VARCHAR(100),
  TARIH              DATE,
  "TAHAKKUK TARIHI"  DATE,
  BORC               DOUBLE PRECISION,
  ALACAK             DOUBLE PRECISION,
  FAIZ               DOUBLE PRECISION,
  TOPLAM             DOUBLE PRECISION,
  BIRIM              VARCHAR(20)
);

/* Passage engines: per terminal (BAGLANTI.SIRA), how many leading records of
   the terminal's current, not yet cleared log have already been decided and
   stored. Updated in the transaction of every stored passage and reset to 0
   when the terminal's log is cleared, so a pass that starts again over the
   same log skips exactly the records it has already handled. For a SMACKBIO
   terminal, the log and the number in it of the last record received
   (ALINANLOG, ALINANNO): records it hands out again are known by them. */
CREATE TABLE CIHAZLOGDURUM (
  CIHAZSIRA  INTEGER NOT NULL PRIMARY KEY,
  ISLENEN    INTEGER DEFAULT 0 NOT NULL,
  SONKAYIT   VARCHAR(80),
  ALINANLOG  INTEGER,
  ALINANNO   INTEGER
);

/* Passage engines: the records a SMACKBIO terminal handed out, stored and
   committed before the terminal is told they were received, and removed in
   the transaction that stores their passage row. KAYITNO is the record's
   number in the terminal's log; the date and time are kept as the terminal
   gave them, which may name no real date. */
CREATE TABLE CIHAZBEKLEYEN (
  CIHAZSIRA  INTEGER NOT NULL,
  KAYITNO    INTEGER NOT NULL,
  KULLANICI  INTEGER,
  DOGRULAMA  INTEGER,
  YIL        INTEGER,
  AY         INTEGER,
  GUN        INTEGER,
  SAAT       INTEGER,
  DAKIKA     INTEGER,
  SANIYE     INTEGER,
  PRIMARY KEY (CIHAZSIRA, KAYITNO)
);

/* Every card holder's totals over all their passages, as ISLEM holds them at
   any moment: ADET the rows, IZINLI the rows with the entry grant, HARCANAN
   the prices (a row without a price adds 0). The trigger ISLEM_TOPLAM adds a
   row of differences to ISLEMTOPLAMFARK for every passage stored, changed or
   deleted, by any program or statement, and never changes a row, so writers
   never wait for each other. A person's totals are the person's ISLEMTOPLAM
   row plus the person's ISLEMTOPLAMFARK rows; the passage decisions fold a
   person's difference rows into the ISLEMTOPLAM row once they pile up. SURUM
   grows with every fold: a reader that finds the same SURUM before and after
   reading the two tables has read totals that no fold split. ILGILIKISIKOD
   compares as in ISLEM (trailing blanks ignored). */
CREATE TABLE ISLEMTOPLAM (
  ILGILIKISIKOD  VARCHAR(30) NOT NULL PRIMARY KEY,
  ADET           INTEGER DEFAULT 0 NOT NULL,
  IZINLI         INTEGER DEFAULT 0 NOT NULL,
  HARCANAN       DOUBLE PRECISION DEFAULT 0 NOT NULL,
  SURUM          INTEGER DEFAULT 1 NOT NULL
);

CREATE TABLE ISLEMTOPLAMFARK (
  ILGILIKISIKOD  VARCHAR(30) NOT NULL,
  ADET           INTEGER NOT NULL,
  IZINLI         INTEGER NOT NULL,
  HARCANAN       DOUBLE PRECISION NOT NULL
);

/* ------------------------------------------------------------------------
   Messaging and contacts
   ------------------------------------------------------------------------ */

/* SMS accounts; the first row is used for sending. */
CREATE TABLE SMSCONNECT (
  SIRA       INTEGER,
  KULLANICI  VARCHAR(20),
  SIFRE      VARCHAR(20),
  CLIENT     VARCHAR(20),
  ORGIN      VARCHAR(40)
);

/* Work table of the bulk SMS window. */
CREATE TABLE TEMPSMS (
  SIRA      INTEGER,
  UYENO     VARCHAR(30),
  AD        VARCHAR(40),
  SOYAD     VARCHAR(40),
  CEPTEL    VARCHAR(40),
  GRUBU     VARCHAR(40),
  SMS       VARCHAR(30),
  GOREVI    VARCHAR(30),
  DURUMU    VARCHAR(30),
  DEGER1    VARCHAR(30),
  DEGER2    VARCHAR(30),
  DEGER3    VARCHAR(30),
  DEGER4    VARCHAR(30),
  ACIKLAMA  VARCHAR(200)
);

/* Appointments; RESOURCEID holds the program user's AD. */
CREATE TABLE RANDEVU (
  ID               INTEGER,
  PARENTID         INTEGER,
  TYPE             INTEGER,
  "START"          TIMESTAMP,
  FINISH           TIMESTAMP,
  OPTIONS          INTEGER,
  CAPTION          VARCHAR(120),
  RECURRENCEINDEX  INTEGER,
  RECURRENCEINFO   BLOB SUB_TYPE BINARY,
  RESOURCEID       BLOB SUB_TYPE TEXT,
  LOCATION         VARCHAR(200),
  MESSAGE          VARCHAR(200),
  REMINDERDATE     DATE,
  REMINDERMINUTES  INTEGER,
  STATE            INTEGER,
  LABELCOLOR       VARCHAR(20),
  ACTUALSTART      DATE,
  ACTUALFINISH     DATE,
  SYNCIDFIELD      VARCHAR(200)
);

/* ------------------------------------------------------------------------
   Member finance and accounting
   ------------------------------------------------------------------------ */

/* Payment kinds; other rows name a kind by its code TURAD. */
CREATE TABLE TURTANIM (
  SIRA       INTEGER,
  TURAD      VARCHAR(80),
  ACIKLAMA   VARCHAR(90),
  TIPI       VARCHAR(30),
  RENGI      VARCHAR(30),
  HESAPKODU  VARCHAR(80),
  HESAPADI   VARCHAR(140)
);

/* Chart of accounts. */
CREATE TABLE HESAPTANIM (
  SIRA       INTEGER,
  HESAPKODU  VARCHAR(80),
  HESAPADI   VARCHAR(140),
  ACIKLAMA   VARCHAR(140)
);

/* Debts of members (KARTID > 0) and general expenses (KARTID 0); SIRA is
   numbered per class and therefore not unique. */
CREATE TABLE BORC (
  SIRA         INTEGER,
  TUTAR        DOUBLE PRECISION,
  OZELKOD      VARCHAR(100),
  EVRAKNO      INTEGER,
  VADETAR      DATE,
  ISLEMTAR     DATE,
  ISLEMTUR     VARCHAR(40),
  ACIKLAMA     VARCHAR(100),
  KARTID       INTEGER,
  TUR          VARCHAR(20),
  ODEDI        INTEGER,
  BANKNO       VARCHAR(10),
  PARABIRIMI   VARCHAR(20),
  GRUP         VARCHAR(60),
  ORAN         DOUBLE PRECISION,
  ODEMETURU    VARCHAR(80),
  KOOPID       VARCHAR(12),
  GENELTOPLAM  DOUBLE PRECISION,
  ODEMEAD      VARCHAR(70),
  KULLANICI    VARCHAR(40),
  CARINO       VARCHAR(20),
  ODEMETIPI    VARCHAR(80),
  ISKONTO      INTEGER,
  KDV          INTEGER,
  ODEME        VARCHAR(40),
  FIYATI       DOUBLE PRECISION,
  HIZMETTUR    VARCHAR(40),
  ISLEMTIPI    VARCHAR(40),
  KUR          DOUBLE PRECISION,
  BANKAAD      VARCHAR(40)
);

/* Membership types offered by the finance filters. */
CREATE TABLE KURAGRUPTANIM (
  SIRA      INTEGER,
  KURAAD    VARCHAR(80),
  ACIKLAMA  VARCHAR(90)
);

/* Payments of members (KARTID > 0) and general income (KARTID 0); SIRA is
   numbered per class and therefore not unique. */
CREATE TABLE ODEME (
  SIRA         INTEGER,
  TUTAR        DOUBLE PRECISION,
  OZELKOD      VARCHAR(100),
  EVRAKNO      VARCHAR(80),
  VADETAR      DATE,
  ISLEMTAR     DATE,
  ISLEMTUR     VARCHAR(40),
  ACIKLAMA     VARCHAR(100),
  KARTID       INTEGER,
  TUR          VARCHAR(20),
  ODEDI        INTEGER,
  BANKNO       VARCHAR(10),
  PARABIRIMI   VARCHAR(20),
  ODEMETURU    VARCHAR(80),
  DEKONTNO     VARCHAR(20),
  GRUPKOD      VARCHAR(80),
  KOOPID       VARCHAR(12),
  MAKBUZNO     INTEGER,
  ORAN         DOUBLE PRECISION,
  ODEMETARIHI  DATE,
  GENELTOPLAM  DOUBLE PRECISION,
  OTUTARI      DOUBLE PRECISION,
  BANKHESAP    VARCHAR(90),
  ODEMEAD      VARCHAR(70),
  KULLANICI    VARCHAR(40),
  ODEMETIPI    VARCHAR(80),
  ODEME        VARCHAR(40),
  KDV          INTEGER,
  ISKONTO      INTEGER,
  KUR          DOUBLE PRECISION,
  HIZMETTUR    VARCHAR(40),
  BANKAAD      VARCHAR(40),
  FIYATI       DOUBLE PRECISION,
  GRUP         VARCHAR(40),
  ISLEMTIPI    VARCHAR(40),
  CARINO       INTEGER,
  ISLEMAD      VARCHAR(80)
);

/* Pending payments of the quick and bulk payment windows. */
CREATE TABLE TEMPALACAK (
  SIRA        INTEGER,
  TUTAR       DOUBLE PRECISION,
  OZELKOD     VARCHAR(100),
  EVRAKNO     VARCHAR(80),
  VADETAR     DATE,
  ISLEMTAR    DATE,
  ISLEMTUR    VARCHAR(40),
  ACIKLAMA    VARCHAR(100),
  KARTID      INTEGER,
  TUR         VARCHAR(20),
  ODEDI       INTEGER,
  BANKNO      VARCHAR(10),
  PARABIRIMI  VARCHAR(20),
  ORTAKNO     VARCHAR(20),
  DEKONTNO    VARCHAR(20),
  ODEMETURU   VARCHAR(80),
  MAKBUZNO    VARCHAR(40),
  KUR         DOUBLE PRECISION
);

/* Statement lines of the late-interest accrual. */
CREATE TABLE TAHAKKUK (
  SIRAKOD        INTEGER,
  KARTID         INTEGER,
  TAHAKKUKTARIH  DATE,
  ISLEMTARIHI    DATE,
  ODEMETURU      VARCHAR(40),
  ISLEMADI       VARCHAR(50),
  TUTAR          DOUBLE PRECISION,
  ISLEMTUR       VARCHAR(60),
  PARABIRIMI     VARCHAR(60),
  MAKBUZNO       VARCHAR(60),
  ODEMEAD        VARCHAR(90),
  AY             VARCHAR(30),
  GENELTUTAR     DOUBLE PRECISION,
  RENGI          VARCHAR(30),
  BORC           DOUBLE PRECISION,
  ODENEN         DOUBLE PRECISION,
  KALAN          DOUBLE PRECISION,
  FAIZ           DOUBLE PRECISION,
  KULLANICI      VARCHAR(40),
  ACIKLAMA       VARCHAR(120),
  ODEMETIPI      VARCHAR(80),
  MAY            INTEGER
);

/* Pending charges of the bulk charge window. */
CREATE TABLE TEMPBORC (
  SIRA        INTEGER,
  TUTAR       DOUBLE PRECISION,
  OZELKOD     VARCHAR(100),
  EVRAKNO     VARCHAR(80),
  VADETAR     DATE,
  ISLEMTAR    DATE,
  ISLEMTUR    VARCHAR(40),
  ACIKLAMA    VARCHAR(100),
  KARTID      INTEGER,
  TUR         VARCHAR(20),
  ODEDI       INTEGER,
  BANKNO      VARCHAR(10),
  PARABIRIMI  VARCHAR(20),
  ODEMETURU   VARCHAR(80),
  BLOK        VARCHAR(40),
  APAYI       VARCHAR(40),
  MPAYI       VARCHAR(40),
  KUR         DOUBLE PRECISION
);

/* Income and expense groups. */
CREATE TABLE GELIRGRUPTANIM (
  SIRA      INTEGER,
  GRUPAD    VARCHAR(80),
  ACIKLAMA  VARCHAR(90)
);

CREATE TABLE GIDERGRUPTANIM (
  SIRA      INTEGER,
  GRUPAD    VARCHAR(80),
  ACIKLAMA  VARCHAR(90)
);

/* Family members; ORTAKNO is the member's KART.SIRA as text. */
CREATE TABLE AILE (
  SIRA        INTEGER,
  ORTAKNO     VARCHAR(30),
  ADI         VARCHAR(50),
  SOYADI      VARCHAR(40),
  TCKIMLIK    VARCHAR(30),
  AILEDURUM   VARCHAR(20),
  MEDHAL      VARCHAR(40),
  PLAKA       VARCHAR(30),
  DOGYER      VARCHAR(50),
  DOGTAR      DATE,
  CEPTEL      VARCHAR(40),
  ISTEL       VARCHAR(40),
  EMAIL       VARCHAR(40),
  ACIKLAMA    VARCHAR(140),
  RESIM       BLOB SUB_TYPE BINARY,
  EVADRES     VARCHAR(100),
  ISADRES     VARCHAR(100),
  EVTEL       VARCHAR(40),
  KATI        VARCHAR(12),
  DAIRE       VARCHAR(20),
  KISISAY     VARCHAR(20),
  KIMLIKNO    VARCHAR(30),
  SERINO      VARCHAR(30),
  BABAAD      VARCHAR(30),
  ANAAD       VARCHAR(30),
  VERYER      VARCHAR(40),
  IL          VARCHAR(40),
  ILCE        VARCHAR(40),
  CILTNO      VARCHAR(40),
  SIRANO      VARCHAR(40),
  AILESIRANO  VARCHAR(40),
  VERNEDEN    VARCHAR(50),
  MAHALLLE    VARCHAR(60),
  KAYITNO     VARCHAR(20),
  VERTAR      DATE
);

/* Firms. */
CREATE TABLE CARI (
  BLRSKODU       DOUBLE PRECISION,
  CARIKODU       VARCHAR(30),
  UNVANI         VARCHAR(80),
  ADI            VARCHAR(25),
  SOYADI         VARCHAR(25),
  ADRESI         VARCHAR(150),
  ILI            VARCHAR(20),
  ILCESI         VARCHAR(20),
  VERGI_DAIRESI  VARCHAR(30),
  VERGI_NO       VARCHAR(20),
  TEL1           VARCHAR(15),
  TEL2           VARCHAR(15),
  FAX            VARCHAR(15),
  KAYIT_TARIHI   DATE,
  RESIM          BLOB SUB_TYPE BINARY,
  GRUBU          VARCHAR(25),
  OZEL_KODU1     VARCHAR(15),
  OZEL_KODU2     VARCHAR(15),
  OZEL_KODU3     VARCHAR(15),
  EV_TEL         VARCHAR(15),
  CEPTEL         VARCHAR(15),
  E_MAIL         VARCHAR(100),
  WEB            VARCHAR(100)
);

/* Debts (invoices) of firms; no key of its own. */
CREATE TABLE CARIKART (
  BILKOD     DOUBLE PRECISION NOT NULL,
  CARINO     VARCHAR(10),
  UNVANI     VARCHAR(90),
  AD         VARCHAR(50),
  SOYAD      VARCHAR(50),
  ISLEMTAR   DATE,
  OZELKOD    VARCHAR(90),
  EVRAKNO    VARCHAR(40),
  ISLEMTURU  VARCHAR(60),
  TUTAR      DOUBLE PRECISION,
  TUTARTUR   VARCHAR(12),
  VADETAR    DATE,
  ACIKLAMA   VARCHAR(100),
  CARGRUP    VARCHAR(90)
);

/* Firm groups. */
CREATE TABLE CARIGRUP (
  BLCGKODU  DOUBLE PRECISION NOT NULL PRIMARY KEY,
  GRUP_ADI  VARCHAR(25) NOT NULL UNIQUE,
  ACIKLAMA  VARCHAR(100)
);

/* Work table of the firm debt-paid list. */
CREATE TABLE CARIDURUM (
  SIRA      INTEGER,
  CARIKODU  VARCHAR(40),
  UNVANI    VARCHAR(150),
  AD        VARCHAR(80),
  SOYADI    VARCHAR(80),
  BORC      DOUBLE PRECISION,
  ODENEN    DOUBLE PRECISION,
  KALAN     DOUBLE PRECISION
);

/* Bank accounts. */
CREATE TABLE BANKA (
  SIRA         INTEGER,
  BANKANO      VARCHAR(20),
  BANKAAD      VARCHAR(80),
  SUBE         VARCHAR(50),
  HESAPNO      VARCHAR(30),
  TELNO        VARCHAR(20),
  FAX          VARCHAR(20),
  MUDURAD      VARCHAR(60),
  BORCHESAP    VARCHAR(20),
  ALACAKHESAP  VARCHAR(20),
  "NOT"        VARCHAR(120),
  PARABIRIMI   VARCHAR(20)
);

/* Bank movements. */
CREATE TABLE BANKAHAREKET (
  SIRA         INTEGER,
  BANKANO      VARCHAR(20),
  ODETAR       DATE,
  ISLEMTIPI    VARCHAR(50),
  BORCTUTAR    DOUBLE PRECISION,
  ALACAKTUTAR  DOUBLE PRECISION,
  ACIKLAMA     VARCHAR(100),
  ADSOYAD      VARCHAR(80),
  KARTID       INTEGER,
  DEKONT       VARCHAR(100),
  PARABIRIMI   VARCHAR(20)
);

/* ------------------------------------------------------------------------
   Indexes
   ------------------------------------------------------------------------ */

CREATE INDEX KART_KARTNO ON KART (KARTNO);
CREATE INDEX HHAKEDIS_KARTID_SIRA ON HHAKEDIS (KARTID, SIRA);
CREATE INDEX YHAKEDIS_SIRA ON YHAKEDIS (SIRA);
CREATE INDEX KONTORHAKKI_KARTID_TARIH ON KONTORHAKKI (KARTID, TARIH);
CREATE INDEX PARAYUKLEME_TARIH ON PARAYUKLEME (TARIH);
CREATE INDEX SIRKETTANIM_ADI ON SIRKETTANIM (ADI);
CREATE INDEX SIRKETTANIM_SIRA ON SIRKETTANIM (SIRA);
CREATE INDEX DEPARTMANTANIM_ADI ON DEPARTMANTANIM (ADI);
CREATE INDEX DEPARTMANTANIM_SIRA ON DEPARTMANTANIM (SIRA);
CREATE INDEX BOLUMTANIM_ADI ON BOLUMTANIM (ADI);
CREATE INDEX GRUPTANIM_ADI ON GRUPTANIM (GRUPAD);
CREATE INDEX GRUPTANIM_SIRA ON GRUPTANIM (SIRA);
CREATE INDEX TIPITANIM_ADI ON TIPITANIM (ADI);
CREATE INDEX TIPITANIM_SIRA ON TIPITANIM (SIRA);
CREATE INDEX OGUNTANIM_SIRA ON OGUNTANIM (SIRA);
CREATE INDEX BAGLANTI_SIRA ON BAGLANTI (SIRA);
CREATE INDEX CIHAZGRUPTANIM_ADI ON CIHAZGRUPTANIM (ADI);
CREATE INDEX ISLEM_TARIH ON ISLEM (TARIH);
CREATE DESCENDING INDEX ISLEM_SIRAKOD_DESC ON ISLEM (SIRAKOD);
CREATE INDEX HESAPTANIM_KODU ON HESAPTANIM (HESAPKODU);
CREATE INDEX BORC_ISLEMTAR ON BORC (ISLEMTAR);
CREATE INDEX BORC_EVRAKNO ON BORC (EVRAKNO);
CREATE INDEX ODEME_ODEMETARIHI ON ODEME (ODEMETARIHI);
CREATE INDEX TAHAKKUK_TARIH ON TAHAKKUK (ISLEMTARIHI, ISLEMTUR);
CREATE INDEX CR_CARIKODU ON CARI (CARIKODU);
CREATE INDEX CR_UNVANI ON CARI (UNVANI);
CREATE INDEX CR_ADI ON CARI (ADI);
CREATE INDEX CR_SOYADI ON CARI (SOYADI);
CREATE INDEX CR_GRUBU ON CARI (GRUBU);
CREATE INDEX CR_ILI ON CARI (ILI);
CREATE INDEX CR_OZEL_KODU1 ON CARI (OZEL_KODU1);
CREATE INDEX IBANKANO ON BANKA (BANKANO);
CREATE INDEX IADI ON BANKA (BANKAAD);
CREATE INDEX IHESAPNO ON BANKA (HESAPNO);

/* Lookups of the passage path and of the per-member detail lists. They change
   no result, only the speed at millions of passage rows. HHAKEDIS and
   KONTORHAKKI are served by their (KARTID, ...) indexes above. A person's
   passages of one day or of a date range, and of all dates, come from
   ISLEM_KISI_TARIH; the passages of a date range from ISLEM_TARIH. */
CREATE INDEX ISLEM_KISI_TARIH ON ISLEM (ILGILIKISIKOD, TARIH);
CREATE INDEX ISLEM_PARMAKIZINO_TARIH ON ISLEM (PARMAKIZINO, TARIH);
CREATE INDEX ISLEMTOPLAMFARK_KISI ON ISLEMTOPLAMFARK (ILGILIKISIKOD);
CREATE INDEX HAKEDIS_KARTID ON HAKEDIS (KARTID);
CREATE INDEX PARAYUKLEME_KARTID ON PARAYUKLEME (KARTID);
CREATE INDEX BORC_KARTID ON BORC (KARTID);
CREATE INDEX ODEME_KARTID ON ODEME (KARTID);
CREATE INDEX TAHAKKUK_KARTID ON TAHAKKUK (KARTID);

/* ------------------------------------------------------------------------
   Keys taken by several workstations at once
   ------------------------------------------------------------------------ */

/* Card-holder, passage and appointment keys are taken from these sequences and
   kept above the table's largest key, so a key is never handed out twice (the
   exceptions of a recurring appointment name their series by its key). */
CREATE SEQUENCE KART_SEQ;
CREATE SEQUENCE ISLEM_SEQ;
CREATE SEQUENCE RANDEVU_SEQ;

/* ------------------------------------------------------------------------
   Event for the passage screens of the other workstations
   ------------------------------------------------------------------------ */

/* Every new passage row and every deleted row posts KAYIT_DEGISTI; the
   workstations that follow the passages refresh their grid on it. Updates
   post nothing. */
SET TERM ^ ;

CREATE TRIGGER ISLEM_KAYIT_DEGISTI FOR ISLEM
ACTIVE AFTER INSERT OR DELETE POSITION 0
AS
BEGIN
  POST_EVENT 'KAYIT_DEGISTI';
END^

SET TERM ; ^

/* ------------------------------------------------------------------------
   Card holders' passage totals
   ------------------------------------------------------------------------ */

SET TERM ^ ;

CREATE TRIGGER ISLEM_TOPLAM FOR ISLEM
ACTIVE AFTER INSERT OR UPDATE OR DELETE POSITION 1
AS
BEGIN
  IF (UPDATING) THEN
    IF (NEW.ILGILIKISIKOD IS NOT DISTINCT FROM OLD.ILGILIKISIKOD AND
        NEW.FIYAT IS NOT DISTINCT FROM OLD.FIYAT AND
        NEW.ACIKLAMA IS NOT DISTINCT FROM OLD.ACIKLAMA) THEN
      EXIT;
  IF (NOT INSERTING AND OLD.ILGILIKISIKOD IS NOT NULL) THEN
    INSERT INTO ISLEMTOPLAMFARK (ILGILIKISIKOD, ADET, IZINLI, HARCANAN)
    VALUES (OLD.ILGILIKISIKOD, -1,
            IIF(OLD.ACIKLAMA = 'Giriş İzni Verildi Teşekkürler', -1, 0),
            -COALESCE(OLD.FIYAT, 0));
  IF (NOT DELETING AND NEW.ILGILIKISIKOD IS NOT NULL) THEN
    INSERT INTO ISLEMTOPLAMFARK (ILGILIKISIKOD, ADET, IZINLI, HARCANAN)
    VALUES (NEW.ILGILIKISIKOD, 1,
            IIF(NEW.ACIKLAMA = 'Giriş İzni Verildi Teşekkürler', 1, 0),
            COALESCE(NEW.FIYAT, 0));
END^

SET TERM ; ^

/* The totals of the passages a file held before it had the trigger (an
   upgraded file); a new file has none. */
INSERT INTO ISLEMTOPLAM (ILGILIKISIKOD, ADET, IZINLI, HARCANAN)
SELECT ILGILIKISIKOD, COUNT(*),
       SUM(IIF(ACIKLAMA = 'Giriş İzni Verildi Teşekkürler', 1, 0)),
       SUM(COALESCE(FIYAT, 0))
FROM ISLEM WHERE ILGILIKISIKOD IS NOT NULL GROUP BY ILGILIKISIKOD;

COMMIT;
