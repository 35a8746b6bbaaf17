#pragma once
// A db test with the tables of the picture and attachment store and a folder of its own for
// the picture files it makes.

#include "controls/XPicture.h"
#include "core/StoredPicture.h"
#include "core/tests/CoreDb.h"
#include "platform/image/Image.h"
#include "testsupport/TempPath.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

class PictureStoreDbTest : public CoreDbTest
{
  protected:
    void SetUp() override
    {
        CoreDbTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        ASSERT_EQ(CXAttachment().Exists(1), 1);
        ASSERT_EQ(CXPicture().Exists(1), 1);
        m_dir = kvtest::uniqueTempDir("picturestore");
        ASSERT_FALSE(m_dir.empty());
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove_all(m_dir, ignored);
        CoreDbTest::TearDown();
    }

    // Saves the picture as a file of the folder; its path.
    std::string writePicture(const std::string& name, const CImage& image)
    {
        const std::string path = (m_dir / name).string();
        EXPECT_TRUE(image.Save(CString(path.c_str()))) << path;
        return path;
    }
    // Imports a picture of one colour; its ID in the store.
    unsigned storePicture(const std::string& name, int w, int h, COLORREF colour)
    {
        CImage image;
        image.Create(w, h, colour);
        CXPicture p;
        p.Import(writePicture(name, image));
        EXPECT_NE(p.ID, 0u) << name;
        return p.ID;
    }
    // The picture as it is stored, decoded from the row's JPEG bytes.
    CImage stored(unsigned id)
    {
        CXPicture table;
        const StoredPicture row = ReadStoredPicture(table, id);
        EXPECT_TRUE(row.found) << id;
        CImage image;
        EXPECT_TRUE(image.LoadFromMemory(row.bytes.data(), row.bytes.size())) << id;
        return image;
    }

    std::filesystem::path m_dir;
};
