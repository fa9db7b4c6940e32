"""The words of the grown-ups' corner in the game's eleven languages, one careful translation each.
The gate and the rating overlay address a parent; the polite form is used where a language expects
it of an app (German, French, Portuguese, Russian)."""

from languages import CODES, NAMES as LANGUAGES, require_all

GATE_PROMPT = {
    "English": "Enter your year of birth",
    "German": "Geben Sie Ihr Geburtsjahr ein",
    "French": "Entrez votre année de naissance",
    "Spanish": "Introduce tu año de nacimiento",
    "Italian": "Inserisci il tuo anno di nascita",
    "Portuguese": "Indique o seu ano de nascimento",
    "Dutch": "Voer je geboortejaar in",
    "Danish": "Indtast dit fødselsår",
    "Swedish": "Ange ditt födelseår",
    "Polish": "Podaj swój rok urodzenia",
    "Russian": "Введите год рождения",
}

RATE_TITLE = {
    "English": "Do you like Barnlark?",
    "German": "Gefällt Ihnen Barnlark?",
    "French": "Vous aimez Barnlark ?",
    "Spanish": "¿Te gusta Barnlark?",
    "Italian": "Ti piace Barnlark?",
    "Portuguese": "Gosta do Barnlark?",
    "Dutch": "Vind je Barnlark leuk?",
    "Danish": "Kan du lide Barnlark?",
    "Swedish": "Gillar du Barnlark?",
    "Polish": "Podoba Ci się Barnlark?",
    "Russian": "Вам нравится Barnlark?",
}

RATE_LINE = {
    "English": "Please rate it in the store.",
    "German": "Bitte bewerten Sie es im Store.",
    "French": "Notez-le dans la boutique.",
    "Spanish": "Valóralo en la tienda.",
    "Italian": "Valutalo nello store.",
    "Portuguese": "Avalie-o na loja.",
    "Dutch": "Beoordeel het in de winkel.",
    "Danish": "Bedøm det i butikken.",
    "Swedish": "Betygsätt det i butiken.",
    "Polish": "Oceń grę w sklepie.",
    "Russian": "Оцените игру в магазине.",
}

for _name, _table in (("GATE_PROMPT", GATE_PROMPT), ("RATE_TITLE", RATE_TITLE), ("RATE_LINE", RATE_LINE)):
    require_all(f"corner/texts.py {_name}", _table, by_name=True)
