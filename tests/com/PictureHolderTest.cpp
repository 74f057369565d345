/*
 * Checks by counting that CPictureHolder releases its picture exactly once and that copying and
 * assigning each take a reference of their own.
 */
#include "com/CPictureHolder.h"

#include <gtest/gtest.h>

namespace {

// A picture that counts its references and knows when the last one went.
class CountedPicture : public IPicture {
public:
    virtual ~CountedPicture() = default;
    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID, void** ppvObject) override
    {
        *ppvObject = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ++references; }
    // Nothing is deleted at zero, because the picture lives on the test's stack and its count is
    // read afterwards.
    ULONG STDMETHODCALLTYPE Release() override { return --references; }

    ULONG references = 1;
};

}  // namespace

TEST(PictureHolder, ReleasesItsPictureOnceAndCopiesTakeTheirOwnReference)
{
    CountedPicture picture;
    {
        CPictureHolder holder;
        // The picture's initial count of 1 passes to the holder here, without an AddRef.
        holder.m_pPict = &picture;
        {
            CPictureHolder copy(holder);
            EXPECT_EQ(copy.m_pPict, &picture);
            EXPECT_EQ(picture.references, 2u);
            CPictureHolder assigned;
            assigned = copy;
            EXPECT_EQ(picture.references, 3u);
            const CPictureHolder& itself = assigned;
            assigned = itself;
            EXPECT_EQ(picture.references, 3u);
            assigned = CPictureHolder();
            EXPECT_EQ(assigned.m_pPict, nullptr);
            EXPECT_EQ(picture.references, 2u);
        }
        // Of the two inner holders only copy still had the picture, so 2 drops to 1.
        EXPECT_EQ(picture.references, 1u);
    }
    EXPECT_EQ(picture.references, 0u);
}
