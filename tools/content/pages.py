"""Writes assets/privacy/CODE.html, the privacy page of the game in each of its eleven languages.
The page says what the game does with data: nothing is collected, nothing is sent, there is no
account and no advertising; the one thing kept, on the device, is the chosen language; the store
page and this page open in the browser, only after the gate."""

import html

from kit import write_text
from languages import ISO, require_all

# code: (title, [paragraphs]); the page's lang is the language's ISO code
PAGES = {
    "en": ("Barnlark – Privacy", [
        "Barnlark collects no data about you or your child.",
        "The game sends nothing anywhere. Played in a browser, it only fetches its own pictures and sounds from the site it was opened from.",
        "There is no account and no sign-in.",
        "There are no advertisements and no purchases in the game.",
        "The only thing the game keeps is the language you chose, stored on this device only.",
        "The store button and this page open in your browser, and only after the year of birth has been entered.",
    ]),
    "de": ("Barnlark – Datenschutz", [
        "Barnlark erhebt keine Daten über Sie oder Ihr Kind.",
        "Das Spiel sendet nichts. Im Browser lädt es nur seine eigenen Bilder und Klänge von der Seite, auf der es geöffnet wurde.",
        "Es gibt kein Konto und keine Anmeldung.",
        "Es gibt keine Werbung und keine Käufe im Spiel.",
        "Das Einzige, was das Spiel speichert, ist die gewählte Sprache – nur auf diesem Gerät.",
        "Der Store-Knopf und diese Seite öffnen sich im Browser, und erst nach Eingabe des Geburtsjahrs.",
    ]),
    "fr": ("Barnlark – Confidentialité", [
        "Barnlark ne collecte aucune donnée sur vous ou sur votre enfant.",
        "Le jeu n’envoie rien. Dans un navigateur, il ne fait que télécharger ses propres images et sons depuis le site où il a été ouvert.",
        "Il n’y a ni compte ni identification.",
        "Il n’y a ni publicité ni achat dans le jeu.",
        "La seule chose que le jeu conserve est la langue choisie, enregistrée sur cet appareil uniquement.",
        "Le bouton de la boutique et cette page s’ouvrent dans votre navigateur, et seulement après la saisie de l’année de naissance.",
    ]),
    "es": ("Barnlark – Privacidad", [
        "Barnlark no recoge ningún dato sobre ti ni sobre tu hijo o hija.",
        "El juego no envía nada. En un navegador, solo descarga sus propias imágenes y sonidos del sitio en el que se abrió.",
        "No hay cuenta ni inicio de sesión.",
        "No hay publicidad ni compras dentro del juego.",
        "Lo único que guarda el juego es el idioma elegido, solo en este dispositivo.",
        "El botón de la tienda y esta página se abren en tu navegador, y solo después de introducir el año de nacimiento.",
    ]),
    "it": ("Barnlark – Privacy", [
        "Barnlark non raccoglie alcun dato su di te o su tuo figlio.",
        "Il gioco non invia nulla. Nel browser scarica soltanto le proprie immagini e i propri suoni dal sito da cui è stato aperto.",
        "Non c’è alcun account e nessun accesso.",
        "Non ci sono pubblicità né acquisti nel gioco.",
        "L’unica cosa che il gioco conserva è la lingua scelta, salvata solo su questo dispositivo.",
        "Il pulsante dello store e questa pagina si aprono nel browser, e solo dopo aver inserito l’anno di nascita.",
    ]),
    "pt": ("Barnlark – Privacidade", [
        "O Barnlark não recolhe quaisquer dados sobre si ou sobre a sua criança.",
        "O jogo não envia nada. Num navegador, apenas descarrega as suas próprias imagens e sons do site onde foi aberto.",
        "Não há conta nem início de sessão.",
        "Não há publicidade nem compras no jogo.",
        "A única coisa que o jogo guarda é o idioma escolhido, apenas neste dispositivo.",
        "O botão da loja e esta página abrem-se no seu navegador, e só depois de indicado o ano de nascimento.",
    ]),
    "nl": ("Barnlark – Privacy", [
        "Barnlark verzamelt geen gegevens over jou of je kind.",
        "Het spel verstuurt niets. In een browser haalt het alleen zijn eigen plaatjes en geluiden op van de site waarop het is geopend.",
        "Er is geen account en je hoeft niet in te loggen.",
        "Er zijn geen advertenties en geen aankopen in het spel.",
        "Het enige wat het spel bewaart, is de gekozen taal, alleen op dit apparaat.",
        "De winkelknop en deze pagina openen in je browser, en pas nadat het geboortejaar is ingevoerd.",
    ]),
    "dk": ("Barnlark – Privatliv", [
        "Barnlark indsamler ingen data om dig eller dit barn.",
        "Spillet sender intet. I en browser henter det kun sine egne billeder og lyde fra det websted, det blev åbnet fra.",
        "Der er ingen konto og intet login.",
        "Der er ingen reklamer og ingen køb i spillet.",
        "Det eneste, spillet gemmer, er det valgte sprog – kun på denne enhed.",
        "Butiksknappen og denne side åbnes i din browser, og først når fødselsåret er indtastet.",
    ]),
    "se": ("Barnlark – Integritet", [
        "Barnlark samlar inte in några uppgifter om dig eller ditt barn.",
        "Spelet skickar ingenting. I en webbläsare hämtar det bara sina egna bilder och ljud från webbplatsen det öppnades från.",
        "Det finns inget konto och ingen inloggning.",
        "Det finns ingen reklam och inga köp i spelet.",
        "Det enda spelet sparar är det valda språket, och bara på den här enheten.",
        "Butiksknappen och den här sidan öppnas i din webbläsare, och först när födelseåret har angetts.",
    ]),
    "pl": ("Barnlark – Prywatność", [
        "Barnlark nie zbiera żadnych danych o Tobie ani o Twoim dziecku.",
        "Gra niczego nie wysyła. W przeglądarce pobiera jedynie własne obrazki i dźwięki ze strony, na której została otwarta.",
        "Nie ma konta ani logowania.",
        "W grze nie ma reklam ani zakupów.",
        "Jedyne, co gra zapamiętuje, to wybrany język – tylko na tym urządzeniu.",
        "Przycisk sklepu i ta strona otwierają się w przeglądarce, i to dopiero po podaniu roku urodzenia.",
    ]),
    "ru": ("Barnlark – Конфиденциальность", [
        "Barnlark не собирает никаких данных ни о вас, ни о вашем ребёнке.",
        "Игра ничего не отправляет. В браузере она лишь загружает свои картинки и звуки с сайта, на котором её открыли.",
        "Нет ни учётной записи, ни входа в систему.",
        "В игре нет рекламы и нет покупок.",
        "Единственное, что игра сохраняет, — выбранный язык, и только на этом устройстве.",
        "Кнопка магазина и эта страница открываются в браузере, и только после ввода года рождения.",
    ]),
}

STYLE = ("body{font-family:sans-serif;max-width:40em;margin:2em auto;padding:0 1em;line-height:1.5;"
         "color:#4E342E;background:#FFF8E8}h1{font-size:1.5em}")


def build():
    require_all("pages.py PAGES", PAGES)
    for code, (title, paragraphs) in PAGES.items():
        lang = ISO[code]
        body = "\n".join(f"<p>{html.escape(p)}</p>" for p in paragraphs)
        text = (f'<!DOCTYPE html>\n<html lang="{lang}">\n<head>\n<meta charset="utf-8">\n'
                f'<meta name="viewport" content="width=device-width, initial-scale=1">\n'
                f"<title>{html.escape(title)}</title>\n<style>{STYLE}</style>\n</head>\n<body>\n"
                f"<h1>{html.escape(title)}</h1>\n{body}\n</body>\n</html>\n")
        write_text(f"assets/privacy/{code}.html", text)
