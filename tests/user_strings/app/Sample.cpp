// Not compiled: the input of the user-string check's own test. Each line marked "found" must be
// reported, and nothing else.
void sample() {
    label->setText(tr("Переведено"));
    label->setText(QCoreApplication::translate("Sample", "Переведено"));
    static const char* kNames[] = {QT_TRANSLATE_NOOP("Sample", "Помечено"), QT_TR_NOOP("Помечено")};
    label->setText(tr("Первая часть "
                      "и продолжение"));
    label->setText(QStringLiteral("Забыто"));  // found
    label->setText(QStringLiteral("Начало " "и конец"));  // found
    box->setToolTip(u"Широкая строка");  // found
    std::fprintf(stderr, "разрешено списком\n");
    label->setText(QStringLiteral("Latin only"));
    // "Кириллица в комментарии"
    /* "и в блоке" */
    const QChar quote = '"'; label->setText(QStringLiteral("после кавычки"));  // found
}
