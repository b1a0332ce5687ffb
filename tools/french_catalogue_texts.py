# French texts of the instruction catalogue: event descriptions and parameter help, keyed by
# their English text. Texts not listed here stay in English in data/french.lan.
TEXTS = {
    "Read the arguments with Application.GetArgument and answer with Application.Return.":
        "Lisez les arguments avec Application.GetArgument et répondez avec Application.Return.",
    "Text": "Texte", "Index": "Indice", "X": "X", "Y": "Y",
    "DataBuffer object id": "Id de l'objet DataBuffer", "Colour": "Couleur", "Width": "Largeur",
    "Height": "Hauteur", "File": "Fichier", "Item": "Élément", "Number": "Nombre",
    "Column": "Colonne", "Scroll bar": "Barre de défilement", "Row": "Ligne",
    "Item position": "Position de l'élément", "Index (-1 at the end)": "Indice (-1 à la fin)",
    "Argument: the key name.": "Argument : le nom de la touche.", "Embedded image": "Image intégrée",
    "X1": "X1", "Y1": "Y1", "X2": "X2", "Y2": "Y2",
    "Column (number or name)": "Colonne (numéro ou nom)",
    "Its transparent colour (-1 none)": "Sa couleur transparente (-1 aucune)", "Path": "Chemin",
    "Character": "Caractère", "From index": "Depuis l'indice",
    "Dialog name (empty: this dialog)": "Nom de la boîte de dialogue (vide : celle-ci)",
    "Amount": "Quantité", "Font object id": "Id de l'objet Font", "Screen x": "x à l'écran",
    "Screen y": "y à l'écran", "Dialog name": "Nom de la boîte de dialogue",
    "Embedded file": "Fichier intégré", "Byte value (0-255)": "Valeur de l'octet (0-255)",
    "Format (CSV, or LINES: one value per line)": "Format (CSV, ou LINES : une valeur par ligne)",
    "Section": "Section", "Count": "Nombre", "First index": "Premier indice",
    "Fill colour": "Couleur de remplissage", "Image object id": "Id de l'objet Image",
    "Image file (BMP, JPEG or PNG)": "Fichier image (BMP, JPEG ou PNG)",
    "Line (from 0)": "Ligne (à partir de 0)",
    "Format (1 rich text, 0 plain text)": "Format (1 texte enrichi, 0 texte brut)",
    "...": "...", "Position": "Position", "Minimum": "Minimum", "Maximum": "Maximum",
    "Folder": "Dossier", "Value": "Valeur", "Position (-1 at the end)": "Position (-1 à la fin)",
    "ByteArray object id": "Id de l'objet ByteArray", "Position (from 0)": "Position (à partir de 0)",
    "Item text": "Texte de l'élément", "Embedded BMP image (may be empty)": "Image BMP intégrée (peut être vide)",
    "Colour name": "Nom de la couleur", "Enabled (1 yes, 0 no)": "Activé (1 oui, 0 non)",
    "Second index": "Second indice", "ProgressBar object id (0 none)": "Id de l'objet ProgressBar (0 aucun)",
    "Transparent colour (-1 none)": "Couleur transparente (-1 aucune)",
    "Object name or id": "Nom ou id de l'objet", "Centimetres": "Centimètres", "Root": "Racine",
    "Key path": "Chemin de la clé", "Control object id": "Id de l'objet contrôle",
    "Embedded BMP image": "Image BMP intégrée",
    "Number among the selected items (from 0)": "Rang parmi les éléments sélectionnés (à partir de 0)",
    "Image index": "Indice de l'image", "Caption": "Titre", "Comparison": "Comparaison",
    "Arguments: old position, new position, difference.": "Arguments : ancienne position, nouvelle position, différence.",
    "Argument for its Start event": "Argument pour son événement Start", "Source file": "Fichier source",
    "Quality (0-100)": "Qualité (0-100)", "Folder and pattern": "Dossier et modèle",
    "Whole number": "Nombre entier", "Milliseconds": "Millisecondes", "Key name": "Nom de la touche",
    "First number": "Premier nombre", "Second number": "Second nombre", "Angle in degrees": "Angle en degrés",
    "Divisor": "Diviseur", "Title": "Titre", "StringList object id": "Id de l'objet StringList",
    "Track number": "Numéro de piste", "Mode": "Mode", "Byte count": "Nombre d'octets",
    "Size in points": "Taille en points", "Key": "Clé", "Number to add": "Nombre à ajouter",
    "Number to subtract": "Nombre à soustraire", "Text to find": "Texte à chercher",
    "Loop (0 off, 1 on, -1 toggle)": "Boucle (0 non, 1 oui, -1 inverser)", "Client number": "Numéro du client",
    "To index (-1 last)": "Jusqu'à l'indice (-1 le dernier)",
    "Distance (negative towards the start)": "Distance (négative vers le début)", "Text file": "Fichier texte",
    "Value name": "Nom de la valeur", "Index of the chosen file": "Indice du fichier choisi",
    "Tip text": "Texte de l'info-bulle", "Frame index": "Indice de l'image de l'animation",
    "To index (-1 the end)": "Jusqu'à l'indice (-1 la fin)", "Index (-1 none)": "Indice (-1 aucun)",
    "The user starts dragging an item.": "L'utilisateur commence à faire glisser un élément.",
    "Alignment": "Alignement", "Data value": "Valeur associée", "Button index": "Indice du bouton",
    "Parent item (0 top level)": "Élément parent (0 premier niveau)",
    "Visible (0 hide, 1 show, -1 toggle)": "Visible (0 masquer, 1 afficher, -1 inverser)",
    "Left value": "Valeur de gauche", "Right value": "Valeur de droite", "Function name": "Nom de la fonction",
    "Horizontal distance": "Distance horizontale", "Vertical distance": "Distance verticale",
    "Line step": "Pas d'une ligne", "Page step": "Pas d'une page", "Show (1 show, 0 hide)": "Afficher (1 afficher, 0 masquer)",
    "New destination file": "Nouveau fichier de destination", "Destination file": "Fichier de destination",
    "Folder on the drive": "Dossier sur le lecteur", "Index (from 0)": "Indice (à partir de 0)",
    "Exponent": "Exposant", "Radius": "Rayon", "Mode (0 down, 1 up, 2 nearest)": "Mode (0 inférieur, 1 supérieur, 2 le plus proche)",
    "Distance from point 1": "Distance depuis le point 1", "Element": "Élément", "Column name": "Nom de la colonne",
    "Byte count (-1 the rest)": "Nombre d'octets (-1 le reste)", "End byte value (0-255)": "Valeur de l'octet de fin (0-255)",
    "Position from the start": "Position depuis le début", "Face name": "Nom de la police", "Factor": "Facteur",
    "Text to append": "Texte à ajouter", "Old text": "Ancien texte", "New text": "Nouveau texte",
    "Separator characters": "Caractères séparateurs", "Quote character (may be empty)": "Caractère de citation (peut être vide)",
    "Keep quotes (0 no, 1 yes)": "Garder les guillemets (0 non, 1 oui)", "Trim blanks (0 no, 1 yes)": "Retirer les blancs (0 non, 1 oui)",
    "Start (from 0)": "Début (à partir de 0)", "Length (-1 to the end)": "Longueur (-1 jusqu'à la fin)",
    "Key DataBuffer id (not encryption; anyone can reverse it)": "Id du DataBuffer de la clé (ce n'est pas un chiffrement ; on peut l'inverser)",
    "Source DataBuffer object id": "Id de l'objet DataBuffer source",
    "Argument: the position of the item in its menu (from 0).": "Argument : la position de l'élément dans son menu (à partir de 0).",
    "Checked (1 yes, 0 no)": "Coché (1 oui, 0 non)", "URL or file": "URL ou fichier", "Subject": "Sujet", "Port": "Port",
    "Argument: the client number.": "Argument : le numéro du client.",
    "Background colour (-1 transparent)": "Couleur de fond (-1 transparente)", "Transparent colour": "Couleur transparente",
    "Action name": "Nom de l'action", "Initial file name": "Nom de fichier initial", "Filter (Text|*.txt||)": "Filtre (Texte|*.txt||)",
    "Position in milliseconds": "Position en millisecondes", "Embedded text file": "Fichier texte intégré",
    "The mouse moved over the button.": "La souris est passée sur le bouton.",
    "State (1 normal, 0 hovered or pressed)": "État (1 normal, 0 survolé ou enfoncé)",
    "Embedded BMP digit strip": "Bande de chiffres BMP intégrée", "Lines (negative scrolls up)": "Lignes (négatif : vers le haut)",
    "Start": "Début", "End (-1 to the end)": "Fin (-1 jusqu'à la fin)", "Heading": "En-tête",
    "The user starts editing the text of an item.": "L'utilisateur commence à modifier le texte d'un élément.",
    "Arguments: target dialog name, target object id, dragged item, drop position.": "Arguments : nom de la boîte de dialogue cible, id de l'objet cible, élément déplacé, position de dépôt.",
    "The user finished editing the text of an item.": "L'utilisateur a fini de modifier le texte d'un élément.",
    "The list lost the keyboard focus.": "La liste a perdu le focus du clavier.",
    "The list received the keyboard focus.": "La liste a reçu le focus du clavier.",
    "Target object id": "Id de l'objet cible", "Colour (-1 system colour)": "Couleur (-1 couleur du système)",
    "Colour (-1 keep)": "Couleur (-1 inchangée)", "Target item (0 top level)": "Élément cible (0 premier niveau)",
    "As child (1 yes, 0 no)": "Comme enfant (1 oui, 0 non)", "With item data (1 yes, 0 no)": "Avec les valeurs associées (1 oui, 0 non)",
    "Enabled (0 off, 1 on, -1 toggle)": "Activé (0 non, 1 oui, -1 inverser)", "Redraw (0 off, 1 on)": "Redessiner (0 non, 1 oui)",
    "Client width": "Largeur de la zone client", "Client height": "Hauteur de la zone client", "User value": "Valeur utilisateur",
    "Client x": "x dans la zone client", "Client y": "y dans la zone client", "Dialog (empty: this dialog)": "Boîte de dialogue (vide : celle-ci)",
    "Exported function name": "Nom de la fonction exportée",
    "The dialog is asked to close (close box, Dialog.Close, or MAIN closing).": "On demande à la boîte de dialogue de se fermer (case de fermeture, Dialog.Close ou fermeture de MAIN).",
    "Return -1 to keep it open.": "Renvoyez -1 pour la garder ouverte.",
    "Files were dropped on the dialog (see SetAcceptFiles).": "Des fichiers ont été déposés sur la boîte de dialogue (voir SetAcceptFiles).",
    "Arguments: the number of files, then each path.": "Arguments : le nombre de fichiers, puis chaque chemin.",
    "The dialog changed size; the controls have not been moved yet.": "La boîte de dialogue a changé de taille ; les contrôles n'ont pas encore été déplacés.",
    "The dialog's horizontal scroll bar moved.": "La barre de défilement horizontale de la boîte de dialogue a bougé.",
    "The left mouse button was double-clicked on the dialog.": "Double clic du bouton gauche sur la boîte de dialogue.",
    "The left mouse button was pressed on the dialog.": "Le bouton gauche a été enfoncé sur la boîte de dialogue.",
    "The left mouse button was released on the dialog.": "Le bouton gauche a été relâché sur la boîte de dialogue.",
    "The middle mouse button was double-clicked on the dialog.": "Double clic du bouton du milieu sur la boîte de dialogue.",
    "The middle mouse button was pressed on the dialog.": "Le bouton du milieu a été enfoncé sur la boîte de dialogue.",
    "The middle mouse button was released on the dialog.": "Le bouton du milieu a été relâché sur la boîte de dialogue.",
    "The mouse moved over the dialog.": "La souris a bougé sur la boîte de dialogue.",
    "The dialog window was moved.": "La fenêtre de la boîte de dialogue a été déplacée.",
    "The right mouse button was double-clicked on the dialog.": "Double clic du bouton droit sur la boîte de dialogue.",
    "The right mouse button was pressed on the dialog.": "Le bouton droit a été enfoncé sur la boîte de dialogue.",
}

# Texts made of a number and fixed words.
PATTERNS = [
    (r"^Function slot (\d+) of the dialog; it runs when the function is called by its name\.$",
     r"Emplacement de fonction \1 de la boîte de dialogue ; il s'exécute quand la fonction est appelée par son nom."),
]

# The things that mouse, key and focus events happen on: (after "sur", subject).
NOUNS = {
    "MDI client area": ("la zone client MDI", "La zone client MDI"),
    "active window of the application": ("la fenêtre active de l'application", "La fenêtre active de l'application"),
    "animation": ("l'animation", "L'animation"), "button": ("le bouton", "Le bouton"),
    "check box": ("la case à cocher", "La case à cocher"), "combo box": ("la liste déroulante", "La liste déroulante"),
    "dialog": ("la boîte de dialogue", "La boîte de dialogue"),
    "dialog itself": ("la boîte de dialogue elle-même", "La boîte de dialogue elle-même"),
    "edit box": ("la zone de texte", "La zone de texte"), "list": ("la liste", "La liste"),
    "list box": ("la zone de liste", "La zone de liste"), "picture": ("l'image", "L'image"),
    "radio button": ("le bouton radio", "Le bouton radio"), "rich edit": ("la zone de texte enrichi", "La zone de texte enrichi"),
    "tree": ("l'arbre", "L'arbre"), "video": ("la vidéo", "La vidéo"),
}
BUTTONS = {"left": "gauche", "middle": "du milieu", "right": "droit"}


def _mouse_button(match):
    button, action, noun = match.groups()
    where = NOUNS[noun][0]
    if action == "double-clicked":
        return "Double clic du bouton %s sur %s." % (BUTTONS[button], where)
    verb = "enfoncé" if action == "pressed" else "relâché"
    return "Le bouton %s a été %s sur %s." % (BUTTONS[button], verb, where)


def _mouse_move(match):
    action, noun = match.groups()
    where = NOUNS[noun][0]
    if action == "moved over":
        return "La souris a bougé sur %s." % where
    if action == "left":
        return "La souris a quitté %s." % where
    return "La souris est entrée sur %s." % where


def _key(match):
    action, noun = match.groups()
    verb = "enfoncée" if action == "pressed" else "relâchée"
    return "Une touche a été %s pendant que %s a le focus." % (verb, NOUNS[noun][0])


def _focus(match):
    noun, action = match.groups()
    verb = "a perdu" if action == "lost" else "a reçu"
    return "%s %s le focus du clavier." % (NOUNS[noun][1], verb)


PATTERNS += [
    (r"^The (left|middle|right) mouse button was (double-clicked|pressed|released) on the (.+)\.$", _mouse_button),
    (r"^The mouse (moved over|left|entered) the (.+)\.$", _mouse_move),
    (r"^A key was (pressed|released) while the (.+) has the focus\.$", _key),
    (r"^The (.+) (lost|received) the keyboard focus\.$", _focus),
]
