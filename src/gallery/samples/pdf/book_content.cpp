/*
 * Holds the texts of a sample book chapter as one constant that callers share by reference. book()
 * fills a Book once and returns the same object on each call, so code that lays the chapter out
 * and code that looks for its passages work from identical strings. No text is loaded from disk,
 * and the returned reference is const. A change of wording here therefore reaches every user of
 * book() at once.
 */
#include "gallery/samples/pdf/book_content.h"

namespace book_content {

// The returned reference stays good until the program's static objects are destroyed, so callers
// can keep it, or references to its members, without copying. The first call does the filling, and
// the language guarantees that this happens once even when several threads arrive together. Since
// the object is const, later reads need no lock.
const Book &book()
{
    // The initialisers are matched to the members of Book by position, from title to summary. All
    // twelve are QString, so two swapped entries still compile and put a text under the wrong
    // member; a new member needs its text at the same place in this list. Neighbouring literals
    // are joined with nothing between them, so each piece carries its own trailing space: "does "
    // and "not " give "does not ". The \r\n pairs in the chapter, body and trailer texts are line
    // breaks within one string, which code that compares or splits these texts has to allow for.
    static const Book content{
        QStringLiteral("PDF Explained"),
        QStringLiteral("Mara Lindqvist"),
        QStringLiteral("Tomas Ekberg"),
        QStringLiteral(
            "The Portable Document Format (PDF) is a file format for presenting documents in a way that does "
            "not "
            "depend on the application, the hardware or the operating system used to make or to view them. "
            "Each PDF "
            "file holds a complete description of a fixed-layout flat document: the text, the fonts, the "
            "pictures "
            "and the vector graphics that make up its pages. A document keeps its look wherever it is "
            "opened, which "
            "is why the format is used for contracts, invoices, manuals, forms, reports and books alike. "
            "This "
            "chapter looks at the parts of a file and how a reader finds its way through them, so that the "
            "examples later in the book can be followed without a specialist tool. PDF files are read by "
            "desktop "
            "viewers, web browsers, printers and phones, and they are written by office suites, report "
            "engines and "
            "libraries such as the one this book describes, which builds documents from code: text, tables, "
            "pictures, links, bookmarks, headers and footers."),
        QStringLiteral("The format is an open standard, published by the International Organization for "
                       "Standardization as "
                       "ISO 32000. Anyone may write software that reads or writes it without paying fees, "
                       "and the standard "
                       "is maintained by a committee of vendors and users so that old files stay readable."),
        QStringLiteral("This chapter explains the structure of a PDF file at the level of its bytes. Every "
                       "file is made of "
                       "four parts that follow one another in the file.\r\nThe header names the version of "
                       "the format, the "
                       "body holds the objects that describe the pages, the cross-reference table tells "
                       "where each object "
                       "starts, and the trailer points at the table and at the document's root object. A "
                       "reader starts at "
                       "the end of the file, reads the trailer, finds the table and then loads only the "
                       "objects it needs for "
                       "the page on screen."),
        QStringLiteral("Every PDF file has these four parts in order."),
        QStringLiteral(
            "The header is the first line of the file. It starts with a percent sign and the letters PDF, "
            "followed "
            "by the version number, for example 1.7. Most files add a second comment line with four bytes "
            "above "
            "127, which tells transfer programs that the file holds binary data and must not be changed by a "
            "conversion of line endings."),
        QStringLiteral(
            "The body is the largest part of the file. It holds a sequence of numbered objects, each with a "
            "generation number, between the keywords obj and endobj. The objects are of eight kinds:\r\n"
            "1. Boolean values and numbers, whole or real, used for sizes, positions and flags.\r\n"
            "2. Strings of text, written between parentheses or as hexadecimal digits.\r\n"
            "3. Names, which start with a slash and serve as keys and as fixed values.\r\n"
            "4. Arrays and dictionaries, which collect other objects in order or by name.\r\n"
            "5. Streams, which hold long sequences of bytes such as page contents, fonts and pictures, often "
            "compressed.\r\n"
            "Objects refer to one another by number, so a page object points at its contents stream, at the "
            "fonts "
            "it uses and at its parent in the page tree. The root of the document, the catalog, points at "
            "the page "
            "tree, at the outline of bookmarks and at the interactive form when there is one."),
        QStringLiteral("The cross-reference table lists where every object of the body starts, as a byte "
                       "offset from the "
                       "beginning of the file. Each line of the table has a fixed length of twenty bytes, so "
                       "that a reader "
                       "can jump straight to the entry of any object number. Objects that were deleted are "
                       "marked as free. "
                       "Newer files may store the same information in a compressed cross-reference stream."),
        QStringLiteral("The trailer closes the file. It is a dictionary followed by the keyword startxref, "
                       "the byte offset "
                       "of the cross-reference table and the end-of-file marker. The trailer dictionary "
                       "names three things:\r\n"
                       "1. The number of entries in the cross-reference table.\r\n"
                       "2. The root object of the document, the catalog.\r\n"
                       "3. The document information dictionary with the title, the author and the dates.\r\n"
                       "When a file is changed by an incremental update, a new body section, a new table and "
                       "a new trailer "
                       "are appended, and the new trailer points back at the previous one."),
        QStringLiteral(
            "A PDF file is a body of numbered objects framed by a header, a cross-reference table and a "
            "trailer. "
            "Knowing these four parts makes it easier to understand what a library does when it builds a "
            "document, why files can be changed by appending to them, and how a reader opens a large file "
            "quickly "
            "by loading only the objects of the page it shows.")};
    // Nothing is copied here: the function-local static outlives the call, which is what makes
    // returning a reference valid. Dropping static would leave callers with a dangling reference,
    // and returning by value would make a separate Book with the same texts for each caller.
    return content;
}

} // namespace book_content
