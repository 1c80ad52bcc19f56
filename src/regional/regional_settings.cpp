#include "regional/regional_settings.h"

#include <QLocale>

namespace tessaly {

NumberSeparators systemNumberSeparators() {
    const QLocale locale = QLocale::system();
    return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

}  // namespace tessaly
