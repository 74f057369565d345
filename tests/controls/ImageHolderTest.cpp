/*
 * Checks the empty state of an image and the process-wide count of live images, through plain
 * images, image holders, arrays of holders and a new element. Each count test reads the count
 * first and compares against that value, so images alive elsewhere do not disturb it. Objects are
 * then made and dropped in an inner scope, and a last check after the scope shows that their
 * destructors brought the count back to where it began.
 */
#include "controls/CImage.h"
#include "controls/CImageHolder.h"
#include "element/CCorvaneExtension.h"

#include "base/CArray.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using CImageHolderArray = CArray<CImageHolder, CImageHolder&>;

// The image with its fields within reach of the tests.
class ExposedImage : public CImage {
public:
    using CImage::m_bAlphaBlendingAvailable;
    using CImage::m_bHasAlphaChannel;
    using CImage::m_bIsDibSection;
    using CImage::m_hBitmap;
    using CImage::m_hDC;
    using CImage::m_hLibrary;
    using CImage::m_hOldBitmap;
    using CImage::m_iTransparentColor;
    using CImage::m_nBitsPerPixel;
    using CImage::m_nDCRefCount;
    using CImage::m_nHeight;
    using CImage::m_nPitch;
    using CImage::m_nWidth;
    using CImage::m_pBits;
    using CImage::m_reserved;
};

// Shared by the checks on a new image and on a destroyed one, so both must reach exactly the same
// state. The transparent colour is the one number whose empty value is -1 instead of 0.
void ExpectEmpty(const ExposedImage& image)
{
    EXPECT_TRUE(image.IsNull());
    EXPECT_EQ(image.m_reserved, 0u);
    EXPECT_EQ(image.m_hBitmap, nullptr);
    EXPECT_EQ(image.m_pBits, nullptr);
    EXPECT_EQ(image.m_nWidth, 0);
    EXPECT_EQ(image.m_nHeight, 0);
    EXPECT_EQ(image.m_nPitch, 0);
    EXPECT_EQ(image.m_nBitsPerPixel, 0);
    EXPECT_FALSE(image.m_bIsDibSection);
    EXPECT_FALSE(image.m_bHasAlphaChannel);
    EXPECT_EQ(image.m_iTransparentColor, -1);
    EXPECT_EQ(image.m_hLibrary, nullptr);
    EXPECT_EQ(image.m_hDC, nullptr);
    EXPECT_EQ(image.m_nDCRefCount, 0);
    EXPECT_EQ(image.m_hOldBitmap, nullptr);
}

}  // namespace

TEST(Image, NewImageIsEmptyAndKnowsTheSystemBlendsAlpha)
{
    ExposedImage image;
    ExpectEmpty(image);
    EXPECT_EQ(image.m_bAlphaBlendingAvailable, TRUE);
    // Destroy is called with no bitmap loaded and must leave the fields as they were.
    image.Destroy();
    ExpectEmpty(image);
}

TEST(Image, LiveCountFollowsImagesAndHolders)
{
    const LONG before = CImage::GetLiveCount();
    {
        auto image = std::make_unique<CImage>();
        EXPECT_EQ(CImage::GetLiveCount(), before + 1);
        // A holder counts as one image from its construction, even with no picture in it.
        CImageHolder holder;
        EXPECT_EQ(CImage::GetLiveCount(), before + 2);
        image.reset();
        EXPECT_EQ(CImage::GetLiveCount(), before + 1);
        CImageHolder copy(holder);
        EXPECT_EQ(CImage::GetLiveCount(), before + 2);
        // Assignment reuses the image the target already has, so the count stays at two; a copy
        // that made a second image without releasing the first would show here.
        copy = holder;
        EXPECT_EQ(CImage::GetLiveCount(), before + 2);
    }
    EXPECT_EQ(CImage::GetLiveCount(), before);
}

TEST(Image, LiveCountFollowsArraysOfHolders)
{
    const LONG before = CImage::GetLiveCount();
    {
        CImageHolderArray holders;
        holders.SetSize(3);
        EXPECT_EQ(CImage::GetLiveCount(), before + 3);
        // Growing moves the holders to new storage: the count still matches the size.
        holders.SetSize(40);
        EXPECT_EQ(CImage::GetLiveCount(), before + 40);
        CImageHolder extra;
        // Add brings the 40 holders to 41 and InsertAt puts two more in front, which makes 43. The
        // extra 1 in the sums is the local holder itself.
        holders.Add(extra);
        holders.InsertAt(0, extra, 2);
        EXPECT_EQ(CImage::GetLiveCount(), before + 1 + 43);
        // Ten holders leave from the middle, 43 - 10 = 33, so the ones behind them have to close
        // the gap without being counted twice or lost.
        holders.RemoveAt(5, 10);
        EXPECT_EQ(CImage::GetLiveCount(), before + 1 + 33);
        holders.RemoveAll();
        EXPECT_EQ(CImage::GetLiveCount(), before + 1);
        // Leaves two holders in the array on purpose, so that the check after the scope covers the
        // array's destructor and not only RemoveAll.
        holders.SetSize(2);
    }
    EXPECT_EQ(CImage::GetLiveCount(), before);
}

TEST(ImageHolder, GraphicsLibraryIsNotPresentHere)
{
    CImageHolder holder;
    EXPECT_EQ(holder.IsGdiPlusPresent(), FALSE);
    EXPECT_EQ(holder.m_pPict, nullptr);
    // The copy is asked as well, since its answer comes from the copy constructor rather than the
    // default one.
    EXPECT_EQ(CImageHolder(holder).IsGdiPlusPresent(), FALSE);
}

TEST(ImageHolder, NewElementHasNoImagesAndLeavesNoneAlive)
{
    const LONG before = CImage::GetLiveCount();
    {
        CCorvaneExtension element;
        EXPECT_TRUE(element.m_Images.IsEmpty());
        EXPECT_EQ(CImage::GetLiveCount(), before);
    }
    EXPECT_EQ(CImage::GetLiveCount(), before);
}
