/*
 * Runs uploads against a fake local service and checks both ends: the notices posted during an
 * upload and the requests the service recorded. The fixture writes a small work folder and
 * package, hands them to the uploader through the callbacks of a ZVSkinUploadSource, and sorts the
 * notifications it hears into outcomes and progress texts. A test prepares the service or the
 * files, calls run(), and then reads the lists, since run() waits until the uploader object is
 * gone. Settings, files and the request log last for a whole test, so later table cases see what
 * earlier ones left.
 */
#include "AccountSettings.h"
#include "AccountTestSupport.h"
#include "AccountTexts.h"
#include "FakeSkinService.h"
#include "NotificationCenter.h"
#include "UserDefaults.h"
#include "ZVMultipartRequest.h"
#include "ZVSESkinUploader.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImageReader>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// The first value of the first quantisation table of a JPEG file: 16 at quality 50 for the
// standard luminance table (8 at 75, 3 at 90).
int firstQuantisationValue(const QByteArray &jpeg)
{
    // FF DB opens a quantisation table segment: two bytes of marker, two of length, one of
    // precision and table number, so the first value sits at offset 5. Without a marker, or with
    // the data cut off before that byte, the result is -1, which no table value equals. The cast
    // keeps values above 127 from turning negative where char is signed.
    const qsizetype marker = jpeg.indexOf("\xFF\xDB");
    return marker < 0 || marker + 5 >= jpeg.size() ? -1 : static_cast<unsigned char>(jpeg[marker + 5]);
}

// Spells out the expected bytes without using the request class. The delimiter is the boundary
// from the Content-Type header with two more dashes in front, and its closing form adds two
// behind. Content-Length counts the bytes of the data alone, so an empty part says 0.
QByteArray part(const QByteArray &field, const QByteArray &file, const QByteArray &type, const QByteArray &data)
{
    return "--------------------ZorviSkinEditorBoundary\r\n"
           "Content-Disposition: form-data; name=\"" + field + "\"; filename=\"" + file + "\"\r\n"
           "Content-Length: " + QByteArray::number(data.size()) + "\r\n"
           "Content-Type: " + type + "\r\n"
           "Content-Transfer-Encoding: binary\r\n"
           "\r\n" + data + "\r\n"
           "--------------------ZorviSkinEditorBoundary--\r\n\r\n";
}

// A work folder whose "TMP" holds a gathered skin, a saved package beside it, the fake
// service, and the notices of an upload.
class SkinUpload : public testing::Test
{
protected:
    void SetUp() override
    {
        // Comes first, so that values set later, such as the closed roots of the offline cases, do
        // not land in the user's own settings.
        UserDefaults::useFileForTesting(dir.filePath(QStringLiteral("defaults.ini")));
        service.configure();
        ASSERT_TRUE(QDir().mkpath(workFolder() + QStringLiteral("/TMP")));
        write(workFolder() + QStringLiteral("/TMP/skin.plist"), "<plist/>");
        write(packagePath(), QByteArray("PK\x03\x04 the package"));
        source.workFolder = [this] { return workFolder(); };
        source.packagePath = [this] { return packagePath(); };
        // Notes at the moment of the call whether the given folder holds Skin/skin.plist. The work
        // folder keeps that file under TMP, so true means that the uploader passed a folder with
        // another layout. The two pictures differ in height and colour, so swapping them would
        // change the body.
        source.previews = [this](const QString &folder) {
            ++renders;
            renderedFrom.append(QFile::exists(folder + QStringLiteral("/Skin/skin.plist")));
            return std::pair{solidPicture(60, 20, Qt::red), solidPicture(60, 80, Qt::blue)};
        };
        // The empty name subscribes to notifications of any name. Progress goes to its own list
        // because the tests do not fix the number of steps, while the other names are compared as
        // an exact sequence.
        NotificationCenter::defaultCenter().addObserver(&listener, QString(), nullptr, [this](const Notification &n) {
            if (n.name == accounttexts::kEditorUpdateProgressBar)
                progress.append(n.userInfo.value(accounttexts::kProgressKey).toString());
            else
                notices.append(n.name);
        });
    }
    void TearDown() override { UserDefaults::useFileForTesting(QString()); }

    static void write(const QString &path, const QByteArray &bytes)
    {
        // A failed assertion returns from this helper only, so the caller goes on. The destructor
        // of the QFile closes it and flushes the bytes.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QString tempFolder() const { return dir.filePath(QStringLiteral("local.zorvi.skinEditer")); }
    QString workFolder() const { return tempFolder() + QStringLiteral("/work-1"); }
    QString packagePath() const { return dir.filePath(QStringLiteral("我的皮肤.zvsk")); }

    // Runs an upload to its end: the uploader is gone and has posted its outcome.
    void run()
    {
        // The uploader gets no parent and is not deleted here; it has to remove itself. The
        // guarded pointer exists before uploadSkin() starts, so it turns null whenever that
        // happens. After 30 seconds the test fails and prints the notices that did arrive.
        auto *uploader = new ZVSESkinUploader(service.account, service.token, service.skinId, source);
        QPointer<ZVSESkinUploader> alive(uploader);
        uploader->uploadSkin();
        ASSERT_TRUE(QTest::qWaitFor([&] { return alive.isNull(); }, 30000)) << notices.join(' ').toStdString();
    }

    // Declared first and so destroyed last, after the source whose callbacks build their paths
    // from it.
    QTemporaryDir dir;
    FakeSkinService service;
    ZVSkinUploadSource source;
    int renders = 0;
    QList<bool> renderedFrom;
    QObject listener;
    QStringList notices;
    QStringList progress;
};

} // namespace

TEST_F(SkinUpload, PostsThePackageAndItsPreviewsWithTheSitesCookies)
{
    run();
    EXPECT_EQ(notices, (QStringList{accounttexts::kEditorUploadBegin, accounttexts::kEditorUploadSuccess}));

    // The token authentication, each value encoded on its own.
    const auto auth = service.requestsTo("/act/authtoken");
    // Stops the test here on any other count, because the loop below indexes the first request.
    ASSERT_EQ(auth.size(), 1);
    for (const auto &[key, value] : std::initializer_list<std::pair<const char *, QString>>{
             {"appid", "1105"}, {"userid", service.account}, {"token", service.token}, {"livetime", "3600"},
             {"authtype", "3"}, {"ru", service.root() + "/home/"}})
        EXPECT_EQ(auth[0].queryValue(QString::fromLatin1(key)), value) << key;
    EXPECT_EQ(service.requestsTo("/act/authpass").size(), 1);

    const auto uploads = service.requestsTo("/skins/api/macupload/upload.php");
    ASSERT_EQ(uploads.size(), 1);
    const LocalHttpServer::Request &upload = uploads[0];
    EXPECT_EQ(upload.method, QByteArray("POST"));
    EXPECT_EQ(upload.target, QByteArray("/skins/api/macupload/upload.php?ac=update&skinid=S-4711"));
    // Both cookies share one Cookie header, so each is looked for inside it and their order stays
    // open.
    EXPECT_TRUE(upload.headers.value("cookie").contains(FakeSkinService::kAuthCookie));
    EXPECT_TRUE(upload.headers.value("cookie").contains(FakeSkinService::kSiteCookie));
    EXPECT_EQ(upload.headers.value("content-type"),
              QByteArray("multipart/form-data; boundary=------------------ZorviSkinEditorBoundary"));
    EXPECT_EQ(upload.headers.value("content-length").toLongLong(), upload.body.size());

    // The body, byte for byte: three parts, each with its headers and its closing delimiter.
    const QByteArray jpeg1 = ZVSESkinUploader::JPEGRepresentationOfImage(solidPicture(60, 20, Qt::red));
    const QByteArray jpeg2 = ZVSESkinUploader::JPEGRepresentationOfImage(solidPicture(60, 80, Qt::blue));
    EXPECT_TRUE(upload.body
                == part("imgdata1", "img1.jpg", "image/jpeg", jpeg1) + part("imgdata2", "img2.jpg", "image/jpeg", jpeg2)
                       + part("filedata", "我的皮肤.zvsk", "application/octet-stream",
                              QByteArray("PK\x03\x04 the package")));
    // The previews are JPEG pictures at quality 50, made from a copy of the saved skin.
    for (const auto &[jpeg, size] : {std::pair{jpeg1, QSize(60, 20)}, std::pair{jpeg2, QSize(60, 80)}}) {
        QBuffer buffer;
        // setData() needs a closed buffer; the reader opens it afterwards and finds the format
        // from the content.
        buffer.setData(jpeg);
        QImageReader reader(&buffer);
        EXPECT_EQ(reader.format(), QByteArray("jpeg"));
        EXPECT_EQ(reader.size(), size);
        EXPECT_EQ(firstQuantisationValue(jpeg), 16);
    }
    // A single entry also shows that one successful upload renders the previews once.
    EXPECT_EQ(renderedFrom, QList<bool>{true});
    // The copy is gone again, and nothing else of the editor's folder was touched.
    EXPECT_EQ(QDir(tempFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot), QStringList{"work-1"});

    // Progress in whole percents, rising to 100.
    ASSERT_FALSE(progress.isEmpty());
    EXPECT_EQ(progress.last(), QStringLiteral("100"));
    for (qsizetype i = 0; i < progress.size(); ++i) {
        EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9]{1,3}$")).match(progress[i]).hasMatch()) << progress[i].toStdString();
        // The first entry has no predecessor. Repeated values are allowed, and the comparison uses
        // numbers because as text "9" would sort after "10".
        if (i > 0) {
            EXPECT_LE(progress[i - 1].toInt(), progress[i].toInt());
        }
    }
}

TEST_F(SkinUpload, TheSitesAnswerDecidesTheOutcome)
{
    const struct
    {
        // Answers for successive sends. With {404, 200} the first send fails, the second succeeds,
        // and the outcome is a success after two sends.
        QList<int> statuses;
        QString outcome;
        // Requests that reach the service. 413, 417 and 507 end the upload at once, while 404, 500
        // and 502 lead to another send, up to three in all.
        int sends;
        bool siteOffline = false;
    } cases[] = {
        {{200}, accounttexts::kEditorUploadSuccess, 1},
        {{413}, accounttexts::kEditorUploadFileTooBig, 1},
        {{417}, accounttexts::kEditorUploadServerMaintain, 1},
        {{507}, accounttexts::kEditorUploadSuccessButServerFail, 1},
        {{500, 500, 500}, accounttexts::kEditorUploadFail, 3},
        {{404, 200}, accounttexts::kEditorUploadSuccess, 2},
        {{500, 502, 413}, accounttexts::kEditorUploadFileTooBig, 3},
        {{}, accounttexts::kEditorUploadNetErr, 0, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.statuses.cbegin(), c.statuses.cend())));
        // The setting is not put back inside the loop, so the offline case has to stay last.
        if (c.siteOffline)
            UserDefaults::standard().setValue(accountsettings::kSkinSiteRootKey, LocalHttpServer::closedRoot());
        // The request log and the render counter run on across the cases, so each case is measured
        // as a difference.
        const qsizetype before = service.requestsTo("/skins/api/macupload/upload.php").size();
        const int rendersBefore = renders;
        service.uploadStatuses = c.statuses;
        notices.clear();
        run();
        EXPECT_EQ(notices, (QStringList{accounttexts::kEditorUploadBegin, c.outcome}));
        EXPECT_EQ(service.requestsTo("/skins/api/macupload/upload.php").size() - before, c.sends);
        // Offline nothing reaches the service, yet the previews were rendered for the attempt:
        // max(0, 1) gives 1.
        EXPECT_EQ(renders - rendersBefore, std::max(c.sends, 1)); // each send renders the previews anew
    }
}

TEST_F(SkinUpload, AnUploadThatCannotGoOnSaysWhy)
{
    const struct
    {
        const char *name;
        FakeSkinService::Auth auth;
        bool packageGone;
        bool offline;
        QString outcome;
    } cases[] = {
        {"token refused", FakeSkinService::Auth::Refuse, false, false, accounttexts::kEditorAuthFail},
        {"status with more after it", FakeSkinService::Auth::StatusWithMore, false, false, accounttexts::kEditorAuthFail},
        {"no status", FakeSkinService::Auth::NoStatus, false, false, accounttexts::kEditorAuthFail},
        {"no redirect", FakeSkinService::Auth::NoRedirect, false, false, accounttexts::kEditorUploadFail},
        {"one redirect", FakeSkinService::Auth::OneRedirect, false, false, accounttexts::kEditorUploadFail},
        {"package gone", FakeSkinService::Auth::Accept, true, false, accounttexts::kEditorUploadFileMissing},
        {"account service offline", FakeSkinService::Auth::Accept, false, true, accounttexts::kEditorUploadNetErr},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        service.auth = c.auth;
        // The package is not written again, so the offline case after this one also runs without
        // it and must still report the network error.
        if (c.packageGone)
            QFile::remove(packagePath());
        if (c.offline)
            UserDefaults::standard().setValue(accountsettings::kAccountServiceRootKey, LocalHttpServer::closedRoot());
        notices.clear();
        run();
        // The outcome stands alone, without kEditorUploadBegin, because these uploads end before
        // the sending starts.
        EXPECT_EQ(notices, QStringList{c.outcome});
        EXPECT_TRUE(service.requestsTo("/skins/api/macupload/upload.php").isEmpty());
    }
}

TEST(MultipartBody, EveryPartCarriesItsHeadersAndClosingDelimiter)
{
    ZVMultipartRequest request(QUrl(QStringLiteral("https://skins.example.net/up")));
    request.addMultipartDataToBody(QByteArray(), QStringLiteral("empty"), QStringLiteral("e.bin"),
                                   QStringLiteral("application/octet-stream"));
    EXPECT_EQ(request.body(), part("empty", "e.bin", "application/octet-stream", QByteArray()));
    // The header has to follow the body after each added part, so it is checked again after the
    // second one.
    EXPECT_EQ(request.request().rawHeader("Content-Length"), QByteArray::number(request.body().size()));

    // A file name cannot end its quotes or its header line.
    const qsizetype before = request.body().size();
    request.addMultipartDataToBody("x", QStringLiteral("filedata"), QStringLiteral("a\"b\r\nc.zvsk"),
                                   QStringLiteral("application/octet-stream"));
    // The quote becomes %22, the carriage return %0D and the line feed %0A. Only the bytes added
    // since `before` are compared.
    EXPECT_EQ(request.body().mid(before), part("filedata", "a%22b%0D%0Ac.zvsk", "application/octet-stream", "x"));
    EXPECT_EQ(request.request().rawHeader("Content-Length"), QByteArray::number(request.body().size()));
    EXPECT_EQ(request.request().rawHeader("Content-Type"),
              QByteArray("multipart/form-data; boundary=------------------ZorviSkinEditorBoundary"));
}

TEST(UploadProgress, IsTheWholePercentSent)
{
    const struct
    {
        qint64 written, expected;
        // Halves round to the even number: 1 of 40 is 2.5 percent and gives "2", 3 of 40 is 7.5
        // and gives "8". 301 of 300 is 100.33 and still gives "100".
        const char *text;
    } cases[] = {{150, 300, "50"}, {301, 300, "100"}, {1, 3, "33"}, {2, 3, "67"}, {1, 40, "2"}, {3, 40, "8"}, {0, 10, "0"}};
    for (const auto &c : cases)
        EXPECT_EQ(ZVSESkinUploader::progressText(c.written, c.expected), QString::fromLatin1(c.text))
            << c.written << "/" << c.expected;
}
