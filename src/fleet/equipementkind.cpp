/*
 * Builds the two fixed sets of captions, hints and messages that tell the equipment screen from
 * the AD/SB screen. A static table pairs each ItemKindTexts field, through a pointer to member,
 * with its equipment text and its AD/SB text. make fills one struct by walking that table.
 * KindTexts builds both sets once, on first call, and hands out references to them; any kind other
 * than "ABS" gets the equipment set.
 */
#include "equipementkind.h"

namespace {

// Each text side by side: equipment ("EQP"), AD/SB ("ABS").
struct Row {
    // Pointer to the ItemKindTexts member this row fills, so one loop in make can assign every
    // field without naming each one.
    QString ItemKindTexts::*field;
    // UTF-16 literals, so the accented French text needs no conversion; eqp serves every kind
    // except "ABS".
    const char16_t *eqp, *abs;
};

// The test against "ABS" is exact and case-sensitive, so "abs" or " ABS" get the equipment texts,
// with kind "EQP".
ItemKindTexts make(const QString &kind)
{
    // Built once; a field of ItemKindTexts that has no row here stays an empty QString, so a new
    // field needs a new row.
    static const Row rows[] = {
        {&ItemKindTexts::title,
         u"Equipements",
         u"AD, BS répétitives"},
        {&ItemKindTexts::printHint,
         u"Imprimer la liste des équipements",
         u"Imprimer la liste des AD, BS"},
        {&ItemKindTexts::kardex,
         u"Imprimer le Kardex",
         u"Imprimer le kardex"},
        {&ItemKindTexts::copy,
         u"Récupérer les équipemets d'un autre appareil",
         u"Récupérer les AD/BS d'un autre appareil"},
        {&ItemKindTexts::group,
         u"Equipements ",
         u"AD, BS"},
        {&ItemKindTexts::designation,
         u"Désignation",
         u"Libellé"},
        {&ItemKindTexts::type,
         u"ATA",
         u"Type"},
        {&ItemKindTexts::typeHint,
         u"N° ATA",
         u"Choisissez : AD ou BS"},
        {&ItemKindTexts::number,
         u"Serial Number",
         u"N° AD-BS"},
        {&ItemKindTexts::fittingGroup,
         u"Appareil. au montage",
         u"Cellule lors de l'application"},
        {&ItemKindTexts::fittingHint,
         u"Situation de la cellule au moment du montage de l'équipement",
         u"Situation de la cellule au moment de l'application"},
        {&ItemKindTexts::potentialGroup,
         u"Potentiel",
         u"Période de répétition"},
        {&ItemKindTexts::potentialHint,
         u"Potentiel constructeur de l'équipement",
         u"Situation de la cellule au moment de l'application"},
        {&ItemKindTexts::fetch,
         u"Récupérer un équipement Existant",
         u"Récupérer une AD-BS Existante"},
        {&ItemKindTexts::fetchHint,
         u"Récupérer un équippement existant",
         u"Récupérer une AD-BS existante"},
        {&ItemKindTexts::newHint,
         u"Nouvel équipement",
         u"Nouvelle AD ou nouveau BS"},
        {&ItemKindTexts::modifyHint,
         u"Modifier l'équipement choisi",
         u"Modifier l'AD ou le BS choisi"},
        {&ItemKindTexts::deleteHint,
         u"Supprimer l'équipement choisi",
         u"Supprimer l'AD ou le BS choisi"},
        {&ItemKindTexts::gridHint,
         u"Cliquez sur une ligne pour voir l'équipement",
         u"Cliquez sur une ligne pour voir l'AD ou le BS"},
        {&ItemKindTexts::gridName,
         u"Liste des équipements",
         u"Liste des AD, BS"},
        {&ItemKindTexts::chooseItem,
         u"Veuillez d'abord choisir un équipement dans le tableau.",
         u"Veuillez d'abord choisir un élément dans le tableau."},
        {&ItemKindTexts::deleteQuestion,
         u"Supprimer cet équippement ?",
         u"Supprimer cet élément ?"},
        {&ItemKindTexts::noType,
         u"Type d'équippement obligatoire.",
         u"Précisez s'il s'agit d'une AD ou d'un BS."},
        {&ItemKindTexts::badDate,
         u"Date de pose sur l'appareil incorrecte",
         u"Date de la dernière application sur l'appareil incorrecte"},
        {&ItemKindTexts::badHours,
         u"Heure cellule à la pose sur l'appareil incorrecte.",
         u"Heure cellule à la dernière application sur l'appareil incorrecte."},
        {&ItemKindTexts::copyNoDest,
         u"Veuillez d'abord choisir l'appareil de destination des nouveaux équipements.",
         u"Veuillez d'abord choisir l'appareil de destination des nouvelles AD."},
        {&ItemKindTexts::copySame,
         u"Vous ne pouvez pas recopier les équipements d'un appareil sur le même appareil.",
         u"Vous ne pouvez pas recopier les AD/BS d'un appareil sur le même appareil."},
        {&ItemKindTexts::copyItems,
         u"tous les équipements actuels",
         u"tous les AD/BS actuels"},
        // The application of an AD on another airframe says nothing of this one.
        {&ItemKindTexts::copyNote,
         u"",
         u"Les dates et heures cellule de dernière application recopiées sont celles de l'appareil %1 : "
         u"saisissez ensuite celles de l'appareil %2, sans quoi ses AD/BS paraîtront échues (ou en règle) à tort."},
    };
    const bool abs = kind == QLatin1String("ABS");
    ItemKindTexts t;
    // The stored kind is always one of the two names, never the caller's string.
    t.kind = abs ? QStringLiteral("ABS") : QStringLiteral("EQP");
    for (const Row &r : rows)
        t.*r.field = QString::fromUtf16(abs ? r.abs : r.eqp);
    return t;
}

} // namespace

// Function-local statics are initialised once, thread-safely, on first call; the returned
// references stay valid until program exit, so callers may keep them.
const ItemKindTexts &KindTexts(const QString &kind)
{
    static const ItemKindTexts eqp = make(QStringLiteral("EQP"));
    static const ItemKindTexts abs = make(QStringLiteral("ABS"));
    return kind == QLatin1String("ABS") ? abs : eqp;
}
