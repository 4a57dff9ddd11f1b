/*
 * Holds the country tables per continent as constexpr arrays in which an entry's position is the
 * country's number, and converts between a "d-nnn" code, a continent and country pair, and an
 * entry. continentCountries is the only way in to the tables. parseCountryCode uses its span
 * length to reject numbers past the end, countryOfCode indexes the span only after that check, and
 * countryCodeOfName walks continents 1 to 6 and builds codes with countryCode. Because codes are
 * positions, a country's code changes whenever an entry before it in its array is inserted,
 * removed or moved.
 */
#include "online/countries.h"

#include <array>
#include <charconv>

namespace vantor::online {
namespace {
// Entry 0 of every continent: a player who names no country.
constexpr TCountry kUnknown{"Unknown", "Неизвестная", "Unknown", ""};

// Europe, continent 1, has 48 countries after entry 0, so valid codes run from "1-000" to "1-048";
// Russia, at index 39, is "1-039". The declared size must equal the number of initializers. A
// larger size would leave value-initialized entries with empty names that parseCountryCode still
// accepts, and a smaller one does not compile. Kosovo has an empty flag code.
constexpr std::array<TCountry, 49> kEurope{{
    kUnknown,
    {"Albania", "Албания", "Albania", "al"},
    {"Andorra", "Андорра", "Andorra", "ad"},
    {"Austria", "Австрия", "Austria", "at"},
    {"Belarus", "Беларусь", "Belarus", "by"},
    {"Belgium", "Бельгия", "Belgium", "be"},
    {"Bosnia and Herzegovina", "Босния и Герцеговина", "Bosnia_and_Herzegovina", "ba"},
    {"Bulgaria", "Болгария", "Bulgaria", "bg"},
    {"Croatia", "Хорватия", "Croatia", "hr"},
    {"Cyprus", "Кипр", "Cyprus", "cy"},
    {"Czech Republic", "Чехия", "Czech_Republic", "cz"},
    {"Denmark", "Дания", "Denmark", "dk"},
    {"Estonia", "Эстония", "Estonia", "ee"},
    {"Faroe Islands", "Фарерские острова", "Faroe_Islands", "fo"},
    {"Finland", "Финляндия", "Finland", "fi"},
    {"France", "Франция", "France", "fr"},
    {"Germany", "Германия", "Germany", "de"},
    {"Gibraltar", "Гибралтар", "Gibraltar", "gi"},
    {"Greece", "Греция", "Greece", "gr"},
    {"Holy See", "Ватикан", "Holy_See", "va"},
    {"Hungary", "Венгрия", "Hungary", "hu"},
    {"Iceland", "Исландия", "Iceland", "is"},
    {"Ireland", "Ирландия", "Ireland", "ie"},
    {"Italy", "Италия", "Italy", "it"},
    {"Kosovo", "Косово", "Kosovo", ""},
    {"Latvia", "Латвия", "Latvia", "lv"},
    {"Liechtenstein", "Лихтенштейн", "Liechtenstein", "li"},
    {"Lithuania", "Литва", "Lithuania", "lt"},
    {"Luxembourg", "Люксембург", "Luxembourg", "lu"},
    {"Macedonia", "Македония", "Macedonia", "mk"},
    {"Malta", "Мальта", "Malta", "mt"},
    {"Moldova", "Молдова", "Moldova", "md"},
    {"Monaco", "Монако", "Monaco", "mc"},
    {"Montenegro", "Черногория", "Montenegro", "me"},
    {"Netherlands", "Нидерланды", "Netherlands", "nl"},
    {"Norway", "Норвегия", "Norway", "no"},
    {"Poland", "Польша", "Poland", "pl"},
    {"Portugal", "Португалия", "Portugal", "pt"},
    {"Romania", "Румыния", "Romania", "ro"},
    {"Russia", "Россия", "Russia", "ru"},
    {"San Marino", "Сан-Марино", "San_Marino", "sm"},
    {"Serbia", "Сербия", "Serbia", "rs"},
    {"Slovakia", "Словакия", "Slovakia", "sk"},
    {"Slovenia", "Словения", "Slovenia", "si"},
    {"Spain", "Испания", "Spain", "es"},
    {"Sweden", "Швеция", "Sweden", "se"},
    {"Switzerland", "Швейцария", "Switzerland", "ch"},
    {"Ukraine", "Украина", "Ukraine", "ua"},
    {"United Kingdom", "Великобритания", "United_Kingdom", "gb"},
}};

// Asia, continent 2, has entries 1 to 51, so Yemen, the last, is "2-051". The third form only
// swaps blanks for "_", so Timor-Leste keeps its hyphen and countryCodeOfName must be given
// "Timor-Leste".
constexpr std::array<TCountry, 52> kAsia{{
    kUnknown,
    {"Armenia", "Армения", "Armenia", "am"},
    {"Azerbaijan", "Азербайджан", "Azerbaijan", "az"},
    {"Bahrain", "Бахрейн", "Bahrain", "bh"},
    {"Bangladesh", "Бангладеш", "Bangladesh", "bd"},
    {"Bhutan", "Бутан", "Bhutan", "bt"},
    {"Brunei", "Бруней", "Brunei", "bn"},
    {"Cambodia", "Камбоджа", "Cambodia", "kh"},
    {"China", "Китай", "China", "cn"},
    {"Christmas Island", "Остров Рождества", "Christmas_Island", "cx"},
    {"Cocos Islands", "Кокосовые острова", "Cocos_Islands", "cc"},
    {"Georgia", "Грузия", "Georgia", "ge"},
    {"Hong Kong", "Гонконг", "Hong_Kong", "hk"},
    {"India", "Индия", "India", "in"},
    {"Indonesia", "Индонезия", "Indonesia", "id"},
    {"Iran", "Иран", "Iran", "ir"},
    {"Iraq", "Ирак", "Iraq", "iq"},
    {"Israel", "Израиль", "Israel", "il"},
    {"Japan", "Япония", "Japan", "jp"},
    {"Jordan", "Иордания", "Jordan", "jo"},
    {"Kazakhstan", "Казахстан", "Kazakhstan", "kz"},
    {"Kuwait", "Кувейт", "Kuwait", "kw"},
    {"Kyrgyzstan", "Киргизия", "Kyrgyzstan", "kg"},
    {"Laos", "Лаос", "Laos", "la"},
    {"Lebanon", "Ливан", "Lebanon", "lb"},
    {"Macau", "Макао", "Macau", "mo"},
    {"Malaysia", "Малайзия", "Malaysia", "my"},
    {"Maldives", "Мальдивы", "Maldives", "mv"},
    {"Mongolia", "Монголия", "Mongolia", "mn"},
    {"Myanmar", "Мьянма", "Myanmar", "mm"},
    {"Nepal", "Непал", "Nepal", "np"},
    {"North Korea", "Северная Корея", "North_Korea", "kp"},
    {"Oman", "Оман", "Oman", "om"},
    {"Pakistan", "Пакистан", "Pakistan", "pk"},
    {"Palestine", "Палестина", "Palestine", "ps"},
    {"Philippines", "Филиппины", "Philippines", "ph"},
    {"Qatar", "Катар", "Qatar", "qa"},
    {"Saudi Arabia", "Саудовская Аравия", "Saudi_Arabia", "sa"},
    {"Singapore", "Сингапур", "Singapore", "sg"},
    {"South Korea", "Южная Корея", "South_Korea", "kr"},
    {"Sri Lanka", "Шри-Ланка", "Sri_Lanka", "lk"},
    {"Syria", "Сирия", "Syria", "sy"},
    {"Taiwan", "Тайвань", "Taiwan", "tw"},
    {"Tajikistan", "Таджикистан", "Tajikistan", "tj"},
    {"Thailand", "Таиланд", "Thailand", "th"},
    {"Timor-Leste", "Восточный Тимор", "Timor-Leste", "tl"},
    {"Turkey", "Турция", "Turkey", "tr"},
    {"Turkmenistan", "Туркменистан", "Turkmenistan", "tm"},
    {"United Arab Emirates", "Объединённые Арабские Эмираты", "United_Arab_Emirates", "ae"},
    {"Uzbekistan", "Узбекистан", "Uzbekistan", "uz"},
    {"Vietnam", "Вьетнам", "Vietnam", "vn"},
    {"Yemen", "Йемен", "Yemen", "ye"},
}};

// North America, continent 3, has United States at index 34: countryCode(3, 34) gives "3-034", and
// countryCodeOfName("United_States") finds the same entry. With 35 countries, "3-035" is the
// highest valid code.
constexpr std::array<TCountry, 36> kNorthAmerica{{
    kUnknown,
    {"Antigua and Barbuda", "Антигуа и Барбуда", "Antigua_and_Barbuda", "ag"},
    {"Aruba", "Аруба", "Aruba", "aw"},
    {"Bahamas", "Багамы", "Bahamas", "bs"},
    {"Barbados", "Барбадос", "Barbados", "bb"},
    {"Belize", "Белиз", "Belize", "bz"},
    {"Bermuda", "Бермуды", "Bermuda", "bm"},
    {"Canada", "Канада", "Canada", "ca"},
    {"Cayman Islands", "Каймановы острова", "Cayman_Islands", "ky"},
    {"Costa Rica", "Коста-Рика", "Costa_Rica", "cr"},
    {"Cuba", "Куба", "Cuba", "cu"},
    {"Dominica", "Доминика", "Dominica", "dm"},
    {"Dominican Republic", "Доминиканская Республика", "Dominican_Republic", "do"},
    {"El Salvador", "Сальвадор", "El_Salvador", "sv"},
    {"Greenland", "Гренландия", "Greenland", "gl"},
    {"Grenada", "Гренада", "Grenada", "gd"},
    {"Guadeloupe", "Гваделупа", "Guadeloupe", "gp"},
    {"Guatemala", "Гватемала", "Guatemala", "gt"},
    {"Haiti", "Гаити", "Haiti", "ht"},
    {"Honduras", "Гондурас", "Honduras", "hn"},
    {"Jamaica", "Ямайка", "Jamaica", "jm"},
    {"Martinique", "Мартиника", "Martinique", "mq"},
    {"Mexico", "Мексика", "Mexico", "mx"},
    {"Montserrat", "Монтсеррат", "Montserrat", "ms"},
    {"Netherlands Antilles", "Нидерландские Антильские острова", "Netherlands_Antilles", "an"},
    {"Nicaragua", "Никарагуа", "Nicaragua", "ni"},
    {"Panama", "Панама", "Panama", "pa"},
    {"Puerto Rico", "Пуэрто-Рико", "Puerto_Rico", "pr"},
    {"Saint Kitts and Nevis", "Сент-Китс и Невис", "Saint_Kitts_and_Nevis", "kn"},
    {"Saint Lucia", "Сент-Люсия", "Saint_Lucia", "lc"},
    {"Saint Pierre and Miquelon", "Сен-Пьер и Микелон", "Saint_Pierre_and_Miquelon", "pm"},
    {"Saint Vincent and the Grenadines", "Сент-Винсент и Гренадины",
     "Saint_Vincent_and_the_Grenadines", "vc"},
    {"Trinidad and Tobago", "Тринидад и Тобаго", "Trinidad_and_Tobago", "tt"},
    {"Turks and Caicos Islands", "Теркс и Кайкос", "Turks_and_Caicos_Islands", "tc"},
    {"United States", "США", "United_States", "us"},
    {"Virgin Islands", "Виргинские острова", "Virgin_Islands", "vi"},
}};

// South America, continent 4, is the shortest list with 14 countries, so "4-015" and every higher
// number fail parseCountryCode.
constexpr std::array<TCountry, 15> kSouthAmerica{{
    kUnknown,
    {"Argentina", "Аргентина", "Argentina", "ar"},
    {"Bolivia", "Боливия", "Bolivia", "bo"},
    {"Brazil", "Бразилия", "Brazil", "br"},
    {"Chile", "Чили", "Chile", "cl"},
    {"Colombia", "Колумбия", "Colombia", "co"},
    {"Ecuador", "Эквадор", "Ecuador", "ec"},
    {"Falkland Islands", "Фолклендские острова", "Falkland_Islands", "fk"},
    {"French Guiana", "Французская Гвиана", "French_Guiana", "gf"},
    {"Guyana", "Гайана", "Guyana", "gy"},
    {"Paraguay", "Парагвай", "Paraguay", "py"},
    {"Peru", "Перу", "Peru", "pe"},
    {"Suriname", "Суринам", "Suriname", "sr"},
    {"Uruguay", "Уругвай", "Uruguay", "uy"},
    {"Venezuela", "Венесуэла", "Venezuela", "ve"},
}};

// Oceania, continent 5, has entries 1 to 23. As in every table, entry 0 is a copy of kUnknown, so
// "5-000" and "1-000" resolve to entries with equal contents and an empty flag code.
constexpr std::array<TCountry, 24> kOceania{{
    kUnknown,
    {"American Samoa", "Американское Самоа", "American_Samoa", "as"},
    {"Australia", "Австралия", "Australia", "au"},
    {"Cook Islands", "Острова Кука", "Cook_Islands", "ck"},
    {"Fiji", "Фиджи", "Fiji", "fj"},
    {"French Polynesia", "Французская Полинезия", "French_Polynesia", "pf"},
    {"Guam", "Гуам", "Guam", "gu"},
    {"Kiribati", "Кирибати", "Kiribati", "ki"},
    {"Marshall Islands", "Маршалловы Острова", "Marshall_Islands", "mh"},
    {"Micronesia", "Микронезия", "Micronesia", "fm"},
    {"Nauru", "Науру", "Nauru", "nr"},
    {"New Caledonia", "Новая Каледония", "New_Caledonia", "nc"},
    {"New Zealand", "Новая Зеландия", "New_Zealand", "nz"},
    {"Niue", "Ниуэ", "Niue", "nu"},
    {"Northern Mariana Islands", "Северные Марианские острова", "Northern_Mariana_Islands", "mp"},
    {"Palau", "Палау", "Palau", "pw"},
    {"Papua New Guinea", "Папуа — Новая Гвинея", "Papua_New_Guinea", "pg"},
    {"Samoa", "Самоа", "Samoa", "ws"},
    {"Solomon Islands", "Соломоновы Острова", "Solomon_Islands", "sb"},
    {"Tokelau", "Токелау", "Tokelau", "tk"},
    {"Tonga", "Тонга", "Tonga", "to"},
    {"Tuvalu", "Тувалу", "Tuvalu", "tv"},
    {"Vanuatu", "Вануату", "Vanuatu", "vu"},
    {"Wallis-Futuna", "Уоллис и Футуна", "Wallis-Futuna", "wf"},
}};

// Africa, continent 6, is the longest list with 54 countries. South Sudan has an empty flag code
// like Kosovo, so an empty iso is not limited to entry 0.
constexpr std::array<TCountry, 55> kAfrica{{
    kUnknown,
    {"Angola", "Ангола", "Angola", "ao"},
    {"Benin", "Бенин", "Benin", "bj"},
    {"Botswana", "Ботсвана", "Botswana", "bw"},
    {"Burkina Faso", "Буркина-Фасо", "Burkina_Faso", "bf"},
    {"Burundi", "Бурунди", "Burundi", "bi"},
    {"Cameroon", "Камерун", "Cameroon", "cm"},
    {"Cape Verde", "Кабо-Верде", "Cape_Verde", "cv"},
    {"Central African Republic", "Центральноафриканская Республика", "Central_African_Republic",
     "cf"},
    {"Chad", "Чад", "Chad", "td"},
    {"Comoros", "Коморы", "Comoros", "km"},
    {"Congo", "Конго", "Congo", "cg"},
    {"Congo DR", "ДР Конго", "Congo_DR", "cd"},
    {"Djibouti", "Джибути", "Djibouti", "dj"},
    {"Egypt", "Египет", "Egypt", "eg"},
    {"Equatorial Guinea", "Экваториальная Гвинея", "Equatorial_Guinea", "gq"},
    {"Eritrea", "Эритрея", "Eritrea", "er"},
    {"Eswatini", "Эсватини", "Eswatini", "sz"},
    {"Ethiopia", "Эфиопия", "Ethiopia", "et"},
    {"Gabon", "Габон", "Gabon", "ga"},
    {"Gambia", "Гамбия", "Gambia", "gm"},
    {"Ghana", "Гана", "Ghana", "gh"},
    {"Guinea", "Гвинея", "Guinea", "gn"},
    {"Guinea-Bissau", "Гвинея-Бисау", "Guinea-Bissau", "gw"},
    {"Ivory Coast", "Кот-д’Ивуар", "Ivory_Coast", "ci"},
    {"Kenya", "Кения", "Kenya", "ke"},
    {"Lesotho", "Лесото", "Lesotho", "ls"},
    {"Liberia", "Либерия", "Liberia", "lr"},
    {"Libya", "Ливия", "Libya", "ly"},
    {"Madagascar", "Мадагаскар", "Madagascar", "mg"},
    {"Malawi", "Малави", "Malawi", "mw"},
    {"Mali", "Мали", "Mali", "ml"},
    {"Mauritania", "Мавритания", "Mauritania", "mr"},
    {"Mauritius", "Маврикий", "Mauritius", "mu"},
    {"Morocco", "Марокко", "Morocco", "ma"},
    {"Mozambique", "Мозамбик", "Mozambique", "mz"},
    {"Namibia", "Намибия", "Namibia", "na"},
    {"Niger", "Нигер", "Niger", "ne"},
    {"Nigeria", "Нигерия", "Nigeria", "ng"},
    {"Reunion", "Реюньон", "Reunion", "re"},
    {"Rwanda", "Руанда", "Rwanda", "rw"},
    {"Sao Tome and Principe", "Сан-Томе и Принсипи", "Sao_Tome_and_Principe", "st"},
    {"Senegal", "Сенегал", "Senegal", "sn"},
    {"Seychelles", "Сейшельские Острова", "Seychelles", "sc"},
    {"Sierra Leone", "Сьерра-Леоне", "Sierra_Leone", "sl"},
    {"Somalia", "Сомали", "Somalia", "so"},
    {"South Africa", "ЮАР", "South_Africa", "za"},
    {"South Sudan", "Южный Судан", "South_Sudan", ""},
    {"Sudan", "Судан", "Sudan", "sd"},
    {"Tanzania", "Танзания", "Tanzania", "tz"},
    {"Togo", "Того", "Togo", "tg"},
    {"Tunisia", "Тунис", "Tunisia", "tn"},
    {"Uganda", "Уганда", "Uganda", "ug"},
    {"Zambia", "Замбия", "Zambia", "zm"},
    {"Zimbabwe", "Зимбабве", "Zimbabwe", "zw"},
}};

} // namespace

// Returns a span over a static array, so it stays valid for the whole run and callers may keep it.
// Continent 0, any number from 7 up and any negative number get an empty span, which is how
// parseCountryCode rejects an unknown continent digit.
std::span<const TCountry> continentCountries(int continent) {
    switch (continent) {
    case 1:
        return kEurope;
    case 2:
        return kAsia;
    case 3:
        return kNorthAmerica;
    case 4:
        return kSouthAmerica;
    case 5:
        return kOceania;
    case 6:
        return kAfrica;
    default:
        return {};
    }
}

// For example, "1-039" passes the shape checks and gives continent 1 and country 39, and 39 < 49
// keeps it. "9-001" is well formed, but continent 9 has an empty span, so 1 >= 0 rejects it.
// "1-049" fails because Europe has only indices 0 to 48.
std::optional<TCountryCode> parseCountryCode(std::string_view code) {
    // The length is checked first so that the index reads below stay inside the view.
    if (code.size() != 5 || code[1] != '-') return std::nullopt;
    // Position 1 is the dash already checked; the other four positions must all be ASCII digits.
    for (const std::size_t i : {0U, 2U, 3U, 4U})
        if (code[i] < '0' || code[i] > '9') return std::nullopt;
    TCountryCode parsed;
    parsed.continent = code[0] - '0';
    // The three characters are digits, so from_chars cannot fail and yields 0 to 999: "007" reads
    // as 7.
    std::from_chars(code.data() + 2, code.data() + 5, parsed.country);
    const auto list = continentCountries(parsed.continent);
    // country is never negative here, so this one upper bound is the whole range check, and an
    // empty span rejects every number.
    if (parsed.country >= static_cast<int>(list.size())) return std::nullopt;
    return parsed;
}

const TCountry* countryOfCode(std::string_view code) {
    const auto parsed = parseCountryCode(code);
    if (!parsed) return nullptr;
    // The index is in range because parseCountryCode compared it with the same span's size. The
    // pointer refers to static storage.
    return &continentCountries(parsed->continent)[static_cast<std::size_t>(parsed->country)];
}

// Writes the continent's last digit and the country's last three digits with leading zeros:
// countryCode(2, 7) is "2-007". A country of 1000 or more keeps only its last three digits, so
// 1039 comes out as "039". parseCountryCode(countryCode(c, k)) gives back c and k only when c is 1
// to 6 and k lies within that continent's list.
std::string countryCode(int continent, int country) {
    std::string code = "0-000";
    code[0] = static_cast<char>('0' + continent % 10);
    code[2] = static_cast<char>('0' + country / 100 % 10);
    code[3] = static_cast<char>('0' + country / 10 % 10);
    code[4] = static_cast<char>('0' + country % 10);
    return code;
}

std::string countryCodeOfName(std::string_view third) {
    // Continents are searched in order from 1 to 6 and each list from index 1, so entry 0
    // "Unknown" never matches and the first listed match wins.
    for (int continent = 1; continent <= kContinentCount; ++continent) {
        const auto list = continentCountries(continent);
        // The comparison is exact and case-sensitive: "United States" with a blank, or
        // "united_states", finds nothing.
        for (std::size_t k = 1; k < list.size(); ++k)
            if (list[k].third == third) return countryCode(continent, static_cast<int>(k));
    }
    // The empty string means no match. parseCountryCode rejects it because its length is not 5.
    return {};
}

} // namespace vantor::online
