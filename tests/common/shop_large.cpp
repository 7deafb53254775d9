#include "shop_large.h"

namespace TestSupport {

QStringList largeShopScripts()
{
    // The sheets run the aircraft and the articles; shop_large.sql
    // invoices the sheets under the accounts' headings; the history of it
    // all is written last, over its five years (the history triggers off
    // meanwhile).
    return {QStringLiteral("shop/history_off.sql"),
            QStringLiteral("fleet/fleet_large.sql"),     QStringLiteral("stock/articles_large.sql"),
            QStringLiteral("alerts/alerts_large.sql"),   QStringLiteral("workshop/sheets_large.sql"),
            QStringLiteral("accounts/accounts_large.sql"), QStringLiteral("shop/shop_large.sql"),
            QStringLiteral("shop/history_large.sql")};
}

QList<Subject> largeShopSubjects()
{
    auto s = [](const char *what, const char *sql) { return Subject{QString::fromUtf8(what), QString::fromLatin1(sql)}; };
    return {
        s("aircraft", "SELECT COUNT(*) FROM TBAVION"),
        s("equipment items", "SELECT COUNT(*) FROM TBEQUIPEMENT WHERE TYPTYPEEQP = 'EQP'"),
        s("AD/SB", "SELECT COUNT(*) FROM TBEQUIPEMENT WHERE TYPTYPEEQP = 'ABS'"),
        s("visits", "SELECT COUNT(*) FROM TBVISITE"),
        s("hour additions", "SELECT COUNT(*) FROM TBHISTOADDHOUR"),
        s("alerts", "SELECT COUNT(*) FROM TBALARME"),
        s("contacts", "SELECT COUNT(*) FROM TBCLIENT"),
        s("articles", "SELECT COUNT(*) FROM TBARTICLE"),
        s("purchase orders", "SELECT COUNT(*) FROM TBCOMMANDE"),
        s("order lines", "SELECT COUNT(*) FROM TBLIGCOMMANDE"),
        s("work orders", "SELECT COUNT(*) FROM TBBONLANC"),
        s("maintenance sheets", "SELECT COUNT(*) FROM TBENTRETIEN"),
        s("sheet lines", "SELECT COUNT(*) FROM TBENTRETIENLIG"),
        s("activities", "SELECT COUNT(*) FROM TBCRA"),
        s("account operations", "SELECT COUNT(*) FROM TBOPECPT"),
        s("history entries", "SELECT COUNT(*) FROM TBHISTO"),
    };
}

} // namespace TestSupport
