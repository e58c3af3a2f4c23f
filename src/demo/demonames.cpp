/*
 * Builds the fixed word lists the demo generator draws from: women's and men's first names,
 * surnames, street names and trades. Each list is one comma-separated UTF-8 literal, turned into a
 * QStringList on first use and kept for the rest of the run. Callers get a reference to the same
 * list every time and can index or pick from it freely. Entries may hold spaces or hyphens ("Ole
 * Martin", "Ann-Kristin", "Dronningens gate", "Lager og logistikk"); only the comma separates
 * them.
 */
#include "demonames.h"

namespace {

// Splits on commas alone, so a name with a space or hyphen stays one entry. SkipEmptyParts drops
// whatever a doubled or trailing comma would leave, so no list holds an empty string.
QStringList split(const char *words)
{
    // fromUtf8 decodes the æ, ø and å that many entries contain.
    return QString::fromUtf8(words).split(QLatin1Char(','), Qt::SkipEmptyParts);
}

} // namespace

// Women's first names for generated people, mixing traditional Norwegian names with names from
// other languages.
const QStringList &DemoNames::kvinner()
{
    // A function-local static is built only by the first caller, and C++ guarantees a single
    // initialisation even across threads. The returned reference stays valid until the program
    // ends.
    static const QStringList names = split(
        "Anne,Inger,Kari,Marit,Ingrid,Liv,Eva,Berit,Astrid,Bjørg,Hilde,Anna,Solveig,Marianne,Randi,Ida,Nina,"
        "Maria,Elisabeth,Kristin,Bente,Heidi,Silje,Hanne,Gerd,Linda,Tone,Elin,Anita,Wenche,Camilla,Ragnhild,"
        "Monica,Julie,Karin,Ellen,Gunn,Turid,Else,Sissel,Grete,Mette,Aud,Laila,Tove,Hege,Malin,Emma,Nora,Sara,"
        "Sofie,Thea,Ingeborg,Emilie,Maja,Vilde,Ella,Hanna,Frida,Amalie,Tiril,Ane,Mari,Marte,Kristine,Stine,Lene,"
        "Trine,Siri,Therese,Cecilie,Lise,Janne,Merete,Unni,Torill,Kirsten,Jorunn,Reidun,Sigrid,Oda,Live,Iben,"
        "Selma,Olivia,Alma,Aurora,Ingvild,Mathilde,Helene,Marthe,Synne,Guro,Kaja,Karoline,Martine,Henriette,"
        "Tuva,Mia,Linnea,Hedda,Victoria,Sunniva,Johanne,Lena,Veronica,Christina,Katrine,Kjersti,Gro,Vigdis,Åse,"
        "Svanhild,Torunn,Oddny,Eldbjørg,Ruth,Margrethe,Margit,Ann-Kristin,Anne-Lise,Mona,Irene,Renate,Ann,Rita,"
        "Åshild,Borghild,Dagny,Gunvor,Jenny,Helga,Gudrun,Signe,Birgit,Ingunn,Vibeke,Tonje,Lill,Sølvi,Lillian,"
        "Jannicke,Sandra,Caroline,Susanne,Charlotte,Jeanette,Madeleine,Nathalie,Pernille,Tina,Eli,Elise,Marie,"
        "Josefine,Idun,Ylva,Ronja,Sofia,Eline,Kine,Mina,Ina,Agnes,Hildegunn,Aslaug,Oline,Bodil,Tordis,Bergljot,"
        "Hjørdis,Ellinor,Runa,Embla,Hedvig,Eirin,Andrea,Lea,Marlene,Benedicte,Synnøve,Marita,Anette,Kamilla,"
        "Fatima,Amina,Aisha,Mariam,Zainab,Hodan,Leyla,Yasmin,Agnieszka,Katarzyna,Joanna,Ewa,Aleksandra,Lina,"
        "Ruta,Ieva,Hanan,Samira,Nadia,Sahra,Ngoc,Thuy,Mai,Linh,Elena,Olena,Daria");
    return names;
}

// Men's first names, built the same way as kvinner(). Some entries are two names joined by a space
// ("Jan Erik", "Hans Petter") and are drawn as one.
const QStringList &DemoNames::menn()
{
    // Several entries here ("Ali", "Hassan", "Abdi", "Yusuf") also appear in etternavn(), so a
    // first name and a surname drawn independently can be the same word.
    static const QStringList names = split(
        "Jan,Per,Bjørn,Ole,Lars,Kjell,Knut,Svein,Arne,Hans,Geir,Thomas,Tor,Morten,Odd,Terje,Erik,John,Rune,"
        "Trond,Martin,Andreas,Jon,Anders,Nils,Harald,Olav,Rolf,Einar,Gunnar,Tore,Stein,Espen,Kristian,Leif,"
        "Øyvind,Tom,Daniel,Magnus,Jonas,Henrik,Kristoffer,Marius,Fredrik,Eirik,Sindre,Håkon,Stian,Vegard,Sondre,"
        "Even,Jakob,Emil,Filip,William,Oskar,Lucas,Mathias,Sander,Tobias,Aksel,Noah,Isak,Elias,Johannes,Kasper,"
        "Adrian,Sebastian,Markus,Alexander,Jørgen,Petter,Pål,Steinar,Helge,Roar,Dag,Kåre,Sverre,Gaute,Torbjørn,"
        "Tormod,Ivar,Asbjørn,Ragnar,Sigurd,Halvor,Torstein,Eivind,Audun,Vidar,Frode,Ståle,Roger,Kenneth,Glenn,"
        "Ronny,Robert,Tommy,Kim,Bård,Ola,Reidar,Sigmund,Arnfinn,Alf,Egil,Finn,Gisle,Hallvard,Ingvar,Jostein,"
        "Kjetil,Lasse,Magne,Njål,Oddvar,Ottar,Peder,Rasmus,Simen,Thor,Ulrik,Vetle,Vebjørn,Yngve,Åge,Øystein,"
        "Ørjan,Bendik,Brage,Erlend,Herman,Iver,Joakim,Kristen,Mikkel,Mads,Nikolai,Ole Martin,Paul,Preben,Sivert,"
        "Snorre,Teodor,Trygve,Torleif,Vemund,Viggo,Aleksander,Birger,Didrik,Eilif,Jan Erik,Per Arne,Hans Petter,"
        "Jon Olav,Tor Erik,Arvid,Bjarne,Georg,Harry,Karl,Kolbjørn,Kurt,Mons,Nicolai,Olaf,Oliver,Otto,"
        "Torgeir,Trym,Ludvig,Leon,Liam,Theodor,Edvard,Aron,Benjamin,Storm,Birk,Syver,Johan,Ask,Eskil,"
        "Mohammed,Ali,Ahmed,Hassan,Omar,Yusuf,Abdi,Mustafa,Ibrahim,Hussein,Abdullahi,Mehmet,Piotr,Tomasz,"
        "Krzysztof,Pawel,Marcin,Andrzej,Tomas,Mindaugas,Dmytro,Oleksandr,Minh,Duc,Hamid,Reza,Samuel,Yonas,"
        "Dawit,Tesfay");
    return names;
}

// Surnames for both genders. Nothing removes duplicates, so an entry repeated in the literal would
// simply be drawn more often.
const QStringList &DemoNames::etternavn()
{
    static const QStringList names = split(
        "Hansen,Johansen,Olsen,Larsen,Andersen,Pedersen,Nilsen,Kristiansen,Jensen,Karlsen,Johnsen,Pettersen,"
        "Eriksen,Berg,Haugen,Hagen,Johannessen,Andreassen,Jacobsen,Dahl,Jørgensen,Halvorsen,Henriksen,Lund,"
        "Sørensen,Jakobsen,Moen,Gundersen,Iversen,Strand,Solberg,Svendsen,Eide,Knutsen,Martinsen,Paulsen,"
        "Bakken,Kristoffersen,Mathisen,Lie,Amundsen,Nguyen,Rasmussen,Ali,Lunde,Solheim,Berge,Moe,Nygård,Bakke,"
        "Kristensen,Fredriksen,Holm,Lien,Hauge,Christensen,Andresen,Nielsen,Knudsen,Evensen,Sæther,Aas,Myhre,"
        "Hanssen,Ahmed,Haugland,Thomassen,Sivertsen,Simonsen,Danielsen,Berntsen,Sandvik,Rønning,Arnesen,"
        "Antonsen,Næss,Vik,Haug,Ellingsen,Thorsen,Edvardsen,Birkeland,Isaksen,Gulbrandsen,Ruud,Aasen,Strøm,"
        "Myklebust,Tangen,Ødegård,Eliassen,Helland,Bøe,Jenssen,Aune,Mikkelsen,Tveit,Brekke,Abrahamsen,Madsen,"
        "Hovland,Nyberg,Engen,Bråten,Lorentzen,Hoel,Fossum,Nordby,Jonassen,Sandberg,Løken,Tollefsen,Ottesen,"
        "Eggen,Hovde,Holmen,Vold,Dale,Rustad,Hammer,Bjerke,Ness,Tønnessen,Torgersen,Ludvigsen,Rød,Skoglund,"
        "Hermansen,Bye,Stene,Bjørnstad,Sunde,Hole,Farstad,Kvam,Sætre,Steen,Breivik,Mo,Flaten,Skaug,Wold,"
        "Lindberg,Bang,Husby,Borge,Grønli,Mortensen,Nordli,Wiik,Fjeld,Kvale,Bergersen,Bratli,Tveiten,Sveen,"
        "Stokke,Kleven,Heggelund,Grimstad,Torp,Opsahl,Sundby,Rønningen,Wang,Hussain,Khan,Mohamed,Tran,Nowak,"
        "Yilmaz,Abdi,Hassan,Osman,Rahimi,Haidari,Kowalczyk,Le,Pham,Yusuf,Mahamud,Tesfaye,Petrovic,Hodzic,"
        "Kaur,Singh,Aslam,Iqbal,Østby,Ørstavik,Åsheim,Aarseth,Bakkeli,Brenna,Dalen,Eikeland,Engebretsen,"
        "Fjellheim,Foss,Gran,Grønvold,Haaland,Hatlestad,Hegge,Helle,Hestnes,Hjelle,Holt,Hope,Hovden,Hustad,"
        "Jahren,Kjelsberg,Kleppe,Kolstad,Kvamme,Langeland,Lervik,Lind,Lunder,Myrvang,Mæland,Nesheim,Nordvik,"
        "Nyhus,Olstad,Rasch,Refsnes,Riise,Ringdal,Rognstad,Rosseland,Sandnes,Sele,Skjelbred,Skogen,Skretting,"
        "Solvang,Stavrum,Storli,Straume,Sunnanå,Svensson,Søreide,Teigen,Thune,Tofte,Torvik,Tufte,Tvedt,Ueland,"
        "Ulvestad,Urdal,Vatne,Vestby,Vestre,Viken,Vinje,Wahl,Walle,Winther,Ystad,Aalvik,Bjørke,Dahle,Eidsvik,"
        "Fure,Gjerde,Grande,Haugseth,Heggem,Hellevik,Hoff,Høiland,Kleiven,Kvalheim,Lyngstad,Mjelde,Nilssen,"
        "Ohnstad,Reinholdtsen,Sandø,Sjøberg,Skarstein,Sletten,Slåtten,Solli,Stokkeland,Sund,Tangvald,Vassbotn,"
        "Aamodt,Bergheim,Dyrnes,Finstad,Gjertsen,Halse");
    return names;
}

// Street names for generated addresses. Some hold two words ("Kongens gate", "Gamle riksvei"), and
// both the -veien and -vegen spellings occur as separate entries.
const QStringList &DemoNames::gater()
{
    static const QStringList names = split(
        "Storgata,Kirkegata,Skolegata,Kirkeveien,Parkveien,Industriveien,Stasjonsveien,Sentrumsveien,"
        "Bjørkeveien,Granveien,Furuveien,Eikeveien,Lønneveien,Rognveien,Hegglia,Solbakken,Solveien,Fjellveien,"
        "Strandveien,Sjøgata,Havnegata,Brugata,Torggata,Nygata,Dronningens gate,Kongens gate,Jernbanegata,"
        "Skogveien,Bakkeveien,Åsveien,Markaveien,Haugenveien,Nordre gate,Søndre gate,Østre vei,Vestre vei,"
        "Myrveien,Engveien,Tunveien,Gårdsveien,Kløvervegen,Blåklokkevegen,Lyngveien,Smievegen,Mølleveien,"
        "Sagveien,Verkstedveien,Fabrikkgata,Elvegata,Elveveien,Bekkeveien,Fossveien,Lia,Bakken,Tunet,"
        "Kirkebakken,Prestegårdsveien,Skoleveien,Idrettsveien,Stadionveien,Sykehusveien,Postveien,Gamle riksvei,"
        "Kongeveien,Utsikten,Sollia,Granlia,Furulia,Bjørkelia,Eikelia,Rosenvegen,Tulipanvegen,Liljeveien,"
        "Fiolveien,Lerkeveien,Trostveien,Meisebakken,Ospeveien,Vidjeveien,Nordlysveien,Fjordgata,Kaiveien");
    return names;
}

// Trade words that go into firm names. Multi-word entries such as "Lager og logistikk" are still a
// single pick.
const QStringList &DemoNames::bransjer()
{
    static const QStringList names = split(
        "Bygg,Transport,Regnskap,Eiendom,Elektro,Rør,Maskin,Handel,Trevare,Catering,Renhold,Bil,Hagesenter,"
        "Bakeri,Mekaniske,Sveis,Maling,Tak,Gjenvinning,Lager og logistikk,Møbler,Data,Frisør,Kafé,Dagligvare,"
        "Entreprenør,Snekkeri,Landbruk,Fisk,Kjøkken");
    return names;
}
