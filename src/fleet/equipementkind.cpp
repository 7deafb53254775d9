#include "equipementkind.h"

namespace {

ItemKindTexts equipment()
{
    ItemKindTexts t;
    t.kind = QStringLiteral("EQP");
    t.title = QStringLiteral("Equipements");
    t.printHint = QStringLiteral("Imprimer la liste des équipements");
    t.kardex = QStringLiteral("Imprimer le Kardex");
    t.copy = QStringLiteral("Récupérer les équipemets d'un autre appareil");
    t.group = QStringLiteral("Equipements ");
    t.designation = QStringLiteral("Désignation");
    t.type = QStringLiteral("ATA");
    t.typeHint = QStringLiteral("N° ATA");
    t.number = QStringLiteral("Serial Number");
    t.fittingGroup = QStringLiteral("Appareil. au montage");
    t.fittingHint = QStringLiteral("Situation de la cellule au moment du montage de l'équipement");
    t.potentialGroup = QStringLiteral("Potentiel");
    t.potentialHint = QStringLiteral("Potentiel constructeur de l'équipement");
    t.fetch = QStringLiteral("Récupérer un équipement Existant");
    t.fetchHint = QStringLiteral("Récupérer un équippement existant");
    t.newHint = QStringLiteral("Nouvel équipement");
    t.modifyHint = QStringLiteral("Modifier l'équipement choisi");
    t.deleteHint = QStringLiteral("Supprimer l'équipement choisi");
    t.gridHint = QStringLiteral("Cliquez sur une ligne pour voir l'équipement");
    t.gridName = QStringLiteral("Liste des équipements");
    t.chooseItem = QStringLiteral("Veuillez d'abord choisir un équipement dans le tableau.");
    t.deleteQuestion = QStringLiteral("Supprimer cet équippement ?");
    t.noType = QStringLiteral("Type d'équippement obligatoire.");
    t.badDate = QStringLiteral("Date de pose sur l'appareil incorrecte");
    t.badHours = QStringLiteral("Heure cellule à la pose sur l'appareil incorrecte.");
    t.copyNoDest = QStringLiteral("Veuillez d'abord choisir l'appareil de destination des nouveaux équipements.");
    t.copySame = QStringLiteral("Vous ne pouvez pas recopier les équipements d'un appareil sur le même appareil.");
    t.copyItems = QStringLiteral("tous les équipements actuels");
    return t;
}

ItemKindTexts adbs()
{
    ItemKindTexts t;
    t.kind = QStringLiteral("ABS");
    t.title = QStringLiteral("AD, BS répétitives");
    t.printHint = QStringLiteral("Imprimer la liste des AD, BS");
    t.kardex = QStringLiteral("Imprimer le kardex");
    t.copy = QStringLiteral("Récupérer les AD/BS d'un autre appareil");
    t.group = QStringLiteral("AD, BS");
    t.designation = QStringLiteral("Libellé");
    t.type = QStringLiteral("Type");
    t.typeHint = QStringLiteral("Choisissez : AD ou BS");
    t.number = QStringLiteral("N° AD-BS");
    t.fittingGroup = QStringLiteral("Cellule lors de l'application");
    t.fittingHint = QStringLiteral("Situation de la cellule au moment de l'application");
    t.potentialGroup = QStringLiteral("Période de répétition");
    t.potentialHint = t.fittingHint;
    t.fetch = QStringLiteral("Récupérer une AD-BS Existante");
    t.fetchHint = QStringLiteral("Récupérer une AD-BS existante");
    t.newHint = QStringLiteral("Nouvelle AD ou nouveau BS");
    t.modifyHint = QStringLiteral("Modifier l'AD ou le BS choisi");
    t.deleteHint = QStringLiteral("Supprimer l'AD ou le BS choisi");
    t.gridHint = QStringLiteral("Cliquez sur une ligne pour voir l'AD ou le BS");
    t.gridName = QStringLiteral("Liste des AD, BS");
    t.chooseItem = QStringLiteral("Veuillez d'abord choisir un élément dans le tableau.");
    t.deleteQuestion = QStringLiteral("Supprimer cet élément ?");
    t.noType = QStringLiteral("Précisez s'il s'agit d'une AD ou d'un BS.");
    t.badDate = QStringLiteral("Date de la dernière application sur l'appareil incorrecte");
    t.badHours = QStringLiteral("Heure cellule à la dernière application sur l'appareil incorrecte.");
    t.copyNoDest = QStringLiteral("Veuillez d'abord choisir l'appareil de destination des nouvelles AD.");
    t.copySame = QStringLiteral("Vous ne pouvez pas recopier les AD/BS d'un appareil sur le même appareil.");
    t.copyItems = QStringLiteral("tous les AD/BS actuels");
    return t;
}

} // namespace

const ItemKindTexts &KindTexts(const QString &kind)
{
    static const ItemKindTexts eqp = equipment();
    static const ItemKindTexts abs = adbs();
    return kind == QLatin1String("ABS") ? abs : eqp;
}
