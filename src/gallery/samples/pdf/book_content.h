#pragma once

#include <QString>

// The first chapter of a short book about the PDF format: laid out by the
// header and footer sample and read back by the text extraction sample.
namespace book_content {

struct Book {
    QString title;
    QString author;
    QString forewordBy;
    QString introduction;
    QString standard;
    QString chapter;
    QString caption;
    QString header;
    QString body;
    QString crossReference;
    QString trailer;
    QString summary;
};

const Book &book();

} // namespace book_content
