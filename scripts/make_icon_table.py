#!/usr/bin/env python3
"""Writes controls/IconTable.cpp: the editor's icon names, in the editor's order, with the code
points that the icon font's style sheet gives them.

Usage: scripts/make_icon_table.py [STYLE_SHEET] [OUTPUT]
The style sheet defaults to the one that Debian's fonts-font-awesome installs. Rules are read
with comments removed and grouped selectors split, so that aliases such as "gear" (listed with
"cog") are found. Run it once when the list changes; the tests check the result against the
installed style sheet.
"""

import pathlib
import re
import sys

DEFAULT_STYLE_SHEET = "/usr/share/fonts-font-awesome/css/font-awesome.css"
DEFAULT_OUTPUT = pathlib.Path(__file__).resolve().parent.parent / "controls" / "IconTable.cpp"

# "genderless" shows the glyph of "circle-thin": the font's own genderless glyph is not used.
CODE_POINT_OF = {"genderless": "circle-thin"}

# The names in table order. The order is the editor's and is not alphabetical everywhere.
NAMES = """
500px
adjust adn align-center align-justify align-left align-right amazon ambulance
american-sign-language-interpreting anchor android angellist angle-double-down angle-double-left
angle-double-right angle-double-up angle-down angle-left angle-right angle-up apple archive
area-chart arrow-circle-down arrow-circle-left arrow-circle-o-down arrow-circle-o-left
arrow-circle-o-right arrow-circle-o-up arrow-circle-right arrow-circle-up arrow-down arrow-left
arrow-right arrow-up arrows arrows-alt arrows-h arrows-v assistive-listening-systems asterisk at
audio-description
backward balance-scale ban bar-chart barcode bars battery-empty battery-full battery-half
battery-quarter battery-three-quarters bed beer behance behance-square bell bell-o bell-slash
bell-slash-o bicycle binoculars birthday-cake bitbucket bitbucket-square bitcoin black-tie blind
bluetooth bluetooth-b bold bolt bomb book bookmark bookmark-o braille briefcase bug building
building-o bullhorn bullseye bus buysellads
calculator calendar calendar-check-o calendar-minus-o calendar-o calendar-plus-o
calendar-times-o camera camera-retro car caret-down caret-left caret-right caret-square-o-down
caret-square-o-left caret-square-o-right caret-square-o-up caret-up cart-arrow-down cart-plus cc
cc-amex cc-diners-club cc-discover cc-jcb cc-mastercard cc-paypal cc-stripe cc-visa certificate
check check-circle check-circle-o check-square check-square-o chevron-circle-down
chevron-circle-left chevron-circle-right chevron-circle-up chevron-down chevron-left
chevron-right chevron-up child chrome circle circle-o circle-o-notch circle-thin clock-o clone
cloud cloud-download cloud-upload code code-fork codepen codiepie coffee columns comment
comment-o comments comments-o commenting commenting-o compass compress connectdevelop contao
copy copyright creative-commons credit-card credit-card-alt crop crosshairs css3 cube cubes cut
cutlery
dashcube database deaf delicious desktop deviantart diamond digg dollar dot-circle-o download
dribbble dropbox drupal
edit edge eject ellipsis-h ellipsis-v empire envelope envelope-o envelope-square envira eraser
euro exchange exclamation exclamation-circle exclamation-triangle expand expeditedssl
external-link external-link-square eye eye-slash eyedropper
facebook facebook-f facebook-official facebook-square fast-backward fast-forward fax female
fighter-jet file file-archive-o file-audio-o file-code-o file-excel-o file-image-o file-o
file-pdf-o file-powerpoint-o file-text file-text-o file-video-o file-word-o film filter fire
fire-extinguisher firefox first-order flag flag-checkered flag-o flask flickr folder folder-o
folder-open folder-open-o font fonticons forumbee font-awesome fort-awesome forward foursquare
frown-o futbol-o
gamepad gavel gbp gear gears genderless get-pocket gg gg-circle gift git git-square github
github-alt github-square gitlab glass glide glide-g globe google google-plus
google-plus-official google-plus-square google-wallet graduation-cap gratipay
h-square hacker-news hand-lizard-o hand-o-down hand-o-left hand-o-right hand-o-up hand-paper-o
hand-peace-o hand-pointer-o hand-rock-o hand-scissors-o hand-spock-o hashtag hdd-o header
headphones heart heart-o heartbeat history home hospital-o hourglass hourglass-o hourglass-start
hourglass-half hourglass-end houzz html5
i-cursor inbox indent industry info info-circle inr instagram internet-explorer ioxhost italic
joomla jsfiddle
key keyboard-o
language laptop lastfm lastfm-square leaf leanpub lemon-o level-down level-up life-ring
lightbulb-o line-chart link linkedin linkedin-square linux list list-alt list-ol list-ul
location-arrow lock long-arrow-down long-arrow-left long-arrow-right long-arrow-up low-vision
magic magnet male map map-marker map-o map-pin map-signs mars mars-double mars-stroke
mars-stroke-h mars-stroke-v maxcdn meanpath medium medkit meh-o mercury microphone
microphone-slash minus minus-circle minus-square minus-square-o mixcloud mobile modx money
moon-o motorcycle mouse-pointer music
neuter newspaper-o
object-group object-ungroup odnoklassniki odnoklassniki-square opencart opera openid
optin-monster outdent
pagelines paint-brush paper-plane paper-plane-o paperclip paragraph paste pause pause-circle
pause-circle-o paw paypal pencil pencil-square percent phone phone-square picture-o pie-chart
pied-piper pied-piper-alt pied-piper-pp pinterest pinterest-p pinterest-square plane play
play-circle play-circle-o plug plus plus-circle plus-square plus-square-o power-off print
product-hunt puzzle-piece
qq qrcode question question-circle question-circle-o quote-left quote-right
random rebel recycle reddit reddit-alien reddit-square registered refresh renren repeat reply
reply-all retweet road rocket rouble rss rss-square rupee
safari save scribd search search-minus search-plus sellsy server share share-alt
share-alt-square share-square share-square-o sheqel shield ship shirtsinbulk shopping-bag
shopping-basket shopping-cart sign-in sign-out sign-language signal simplybuilt sitemap skyatlas
skype slack sliders slideshare smile-o snapchat snapchat-ghost snapchat-square sort
sort-alpha-asc sort-alpha-desc sort-amount-asc sort-amount-desc sort-asc sort-desc
sort-numeric-asc sort-numeric-desc soundcloud space-shuttle spinner spoon spotify square
square-o stack-exchange stack-overflow star star-half star-half-o star-o steam steam-square
step-backward step-forward stethoscope sticky-note sticky-note-o stop stop-circle stop-circle-o
street-view strikethrough stumbleupon stumbleupon-circle subscript subway suitcase sun-o
superscript
table tablet tachometer tag tags tasks taxi television tencent-weibo terminal text-height
text-width th th-large th-list themeisle thumb-tack thumbs-down thumbs-o-down thumbs-o-up
thumbs-up ticket times times-circle times-circle-o tint toggle-off toggle-on trademark train
transgender transgender-alt trash trash-o tree trello tripadvisor trophy truck tty tumblr
tumblr-square turkish-lira twitch twitter twitter-square
umbrella underline undo universal-access university unlink unlock unlock-alt upload usb user
user-md user-plus user-secret user-times users
venus venus-double venus-mars viacoin viadeo viadeo-square video-camera vimeo vimeo-square vine
vk volume-control-phone volume-down volume-off volume-up
wechat weibo whatsapp wheelchair wheelchair-alt wifi wikipedia-w windows won wordpress
wpbeginner wpforms wrench
xing xing-square
y-combinator yahoo yelp yen yoast youtube youtube-play youtube-square
""".split()


def code_points(style_sheet):
    """Maps each icon name of the style sheet's ".fa-NAME:before" rules to its code point."""
    text = re.sub(r"/\*.*?\*/", "", style_sheet, flags=re.S)
    points = {}
    for selectors, body in re.findall(r"([^{}]+)\{([^{}]*)\}", text):
        content = re.search(r'content:\s*"\\([0-9a-fA-F]+)"', body)
        if content is None:
            continue
        for selector in selectors.split(","):
            name = re.fullmatch(r"\s*\.fa-([a-z0-9-]+):before\s*", selector)
            if name is not None:
                points[name.group(1)] = int(content.group(1), 16)
    return points


def main():
    style_sheet = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_STYLE_SHEET
    output = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else DEFAULT_OUTPUT
    points = code_points(pathlib.Path(style_sheet).read_text(encoding="utf-8"))
    if len(NAMES) != len(set(NAMES)):
        sys.exit("the name list repeats a name")
    missing = [n for n in NAMES if CODE_POINT_OF.get(n, n) not in points]
    if missing:
        sys.exit("not in the style sheet: " + ", ".join(missing))
    rows = "\n".join(f'    {{u"{n}", 0x{points[CODE_POINT_OF.get(n, n)]:04X}}},' for n in NAMES)
    output.write_text(
        "// Generated by scripts/make_icon_table.py from the icon font's style sheet; do not edit.\n"
        '#include "controls/IconTable.h"\n\n'
        f"const IconTableEntry g_IconTable[kIconCount] = {{\n{rows}\n}};\n",
        encoding="utf-8")


if __name__ == "__main__":
    main()
