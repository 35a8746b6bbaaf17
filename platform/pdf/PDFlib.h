#pragma once
// The PDF kit's object binding as the program calls it, written on libharu. Texts are UTF-8;
// the core fonts and the TrueType faces are set in WinAnsi (code page 1252). Coordinates are
// points with the origin at the bottom left. Errors raise PDFlib::Exception after the library
// call returned; libharu itself never sees an exception.

#include "platform/pdf/LineBreaker.h"

#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class PDFlib
{
  public:
    class Exception : public std::runtime_error
    {
      public:
        Exception(int errnum, std::string apiname, const std::string& message)
            : std::runtime_error(message), m_errnum(errnum), m_apiname(std::move(apiname))
        {
        }
        int get_errnum() const { return m_errnum; }
        std::string get_errmsg() const { return what(); }
        std::string get_apiname() const { return m_apiname; }

      private:
        int m_errnum;
        std::string m_apiname;
    };

    PDFlib();
    ~PDFlib();
    PDFlib(const PDFlib&) = delete;
    PDFlib& operator=(const PDFlib&) = delete;

    // Document. An empty file name keeps the document in memory (get_buffer after end).
    int begin_document(const std::string& filename, const std::string& optlist);
    void end_document(const std::string& optlist);
    int open_file(const std::string& filename) { return begin_document(filename, ""); }
    void close() { end_document(""); }
    const char* get_buffer(long* size) const;
    void set_info(const std::string& key, const std::string& value);

    void begin_page(float width, float height);
    void end_page();

    // Fonts: base-14 names, or "Arial", "Arial,Bold", "Times New Roman", "Courier New" (and
    // their bold/italic forms and .ttf file names), which are set in the Liberation faces of
    // the same metrics. Encodings "winansi", "host", "auto", "iso8859-1" all mean WinAnsi here.
    int load_font(const std::string& fontname, const std::string& encoding, const std::string& optlist);
    int findfont(const std::string& fontname, const std::string& encoding, int embed)
    {
        return load_font(fontname, encoding, embed ? "embedding" : "");
    }
    void setfont(int font, float fontsize);

    void set_text_pos(float x, float y);
    void show(std::string_view text);
    void show_xy(std::string_view text, float x, float y);
    void continue_text(std::string_view text);
    void fit_textline(std::string_view text, float x, float y, const std::string& optlist);
    // Box with lower left (x, y); the first base line lies one font size below its top, further
    // lines one leading apart. Width and height 0: one line aligned at x. Feature "blind"
    // measures only. Returns the number of characters that did not fit.
    int show_boxed(std::string_view text, float x, float y, float width, float height,
                   const std::string& mode, const std::string& feature);
    float stringwidth(std::string_view text, int font, float fontsize);

    double get_value(const std::string& key, double modifier);
    void set_value(const std::string& key, double value);
    std::string get_parameter(const std::string& key, double modifier);
    void set_parameter(const std::string& key, const std::string& value);

    // Graphics.
    void setlinewidth(float width);
    void setlinecap(int cap);
    void setlinejoin(int join);
    void setdash(float b, float w);
    void setcolor(const std::string& fstype, const std::string& colorspace, float c1, float c2, float c3,
                  float c4);
    void setrgbcolor(float r, float g, float b) { setcolor("fillstroke", "rgb", r, g, b, 0); }
    void setgray(float g) { setcolor("fillstroke", "gray", g, 0, 0, 0); }
    void save();
    void restore();
    void moveto(float x, float y);
    void lineto(float x, float y);
    void curveto(float x1, float y1, float x2, float y2, float x3, float y3);
    void rect(float x, float y, float width, float height);
    void circle(float x, float y, float r);
    void closepath();
    void stroke();
    void closepath_stroke();
    void fill();
    void fill_stroke();
    void closepath_fill_stroke();
    void endpath();
    void clip();

    // Virtual files: the kit keeps its own copy of the bytes until delete_pvf.
    void create_pvf(const std::string& filename, const void* data, size_t size, const std::string& optlist);
    int delete_pvf(const std::string& filename);

    // Images: type "auto", "jpeg" or "png"; the name is a virtual file or a file on disk.
    // Returns -1 when the picture cannot be loaded.
    int load_image(const std::string& imagetype, const std::string& filename, const std::string& optlist);
    // Other picture types ("tiff") go through a decoder that a window layer hands in: it turns
    // the file's bytes into rows of 8-bit RGB pixels. Without one such pictures give -1.
    using RasterDecoder = std::function<bool(const std::vector<unsigned char>& bytes, unsigned& width,
                                             unsigned& height, std::vector<unsigned char>& rgb)>;
    static void SetRasterDecoder(RasterDecoder decoder);
    // Options: boxsize {w h}, position, fitmethod (nofit, clip, meet, auto, entire, slice), scale.
    void fit_image(int image, float x, float y, const std::string& optlist);
    void close_image(int image);

    void set_border_style(const std::string& style, float width);
    void add_weblink(float llx, float lly, float urx, float ury, const std::string& url);
    int add_bookmark(std::string_view text, int parent, int open);

    // Not the kit's: the layout step behind boxed text, for the document base's own boxes.
    struct BoxResult
    {
        size_t lines = 0;
        float lastBaseline = 0; // base line of the last line set (the first one when none)
        std::string rest;       // UTF-8 text that did not fit
    };
    struct ClipBox
    {
        float x, y, width, height;
    };
    // Lines from a first base line downwards, one leading apart, at most maxLines (0 = all).
    // With a clip box nothing is drawn outside it.
    BoxResult place_boxed(std::string_view text, float x, float firstBaseline, float width, size_t maxLines,
                          std::string_view mode, bool blind, const ClipBox* clipBox = nullptr);
    float leading() const;
    float fontsize() const { return m_fontSize; }
    int currentfont() const { return m_font; }

  private:
    struct Impl;
    std::unique_ptr<Impl> m;
    int m_font = -1;
    float m_fontSize = 0;

    void requirePage(const char* api) const;
    void check(const char* api);
    // The library's error as an exception.
    [[noreturn]] [[gnu::noinline]] void fail(const char* api);
    // The font and size set last, on the page unless it has them already.
    void applyFont(const char* api);
    void drawText(std::string_view cp1252, float x, float y, float wordSpace, const char* api);
    // The public text calls after their conversion to code page 1252.
    void showText(std::string_view cp1252, float x, float y);
    BoxResult placeText(std::string_view cp1252, float x, float firstBaseline, float width, size_t maxLines,
                        std::string_view mode, bool blind, size_t& restAt, const ClipBox* clipBox = nullptr);
};
