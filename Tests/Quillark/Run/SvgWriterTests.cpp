// The run picture's writer: what it writes must stay readable XML whatever the run's names and
// figures, and a file it cannot write is reported, never half written.
#include "CoreMinimal.h"
#include <limits>
#include "Misc/SvgWriter.h"
#include "HAL/FileManager.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"

#include <gtest/gtest.h>

TEST(SvgWriter, EscapesTextAndAttributesAndWritesNumbersThatParse)
{
	FSvgWriter Svg(100.f, 50.f, TEXT("Run <1> & \"2\""));
	// No call ends this group, so Finish has to.
	Svg.BeginGroup({{TEXT("id"), TEXT("a'b")}});
	// Numbers are written with two decimals, so -0.001 rounds to zero and must lose its sign as
	// well.
	Svg.Element(TEXT("circle"), {{TEXT("cx"), FSvgWriter::Number(1.005)}, {TEXT("cy"), FSvgWriter::Number(-0.001)}});
	// XML 1.0 does not allow this control character even as a reference, so it has to be dropped
	// where markup is escaped. The space after it ends the hexadecimal escape.
	Svg.Text({{TEXT("x"), FSvgWriter::Number(12345.678)}}, FString(TEXT("Room <3>\x01 & co")));
	Svg.Text({}, FString(TEXT("\u00d73 \u00e9t\u00e9")));
	const FString Document = Svg.Finish();

	EXPECT_TRUE(Document.StartsWith(TEXT("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\"")));
	EXPECT_TRUE(Document.Contains(TEXT("<title>Run &lt;1&gt; &amp; &quot;2&quot;</title>")));
	EXPECT_TRUE(Document.Contains(TEXT("<g id=\"a&apos;b\">")));
	EXPECT_TRUE(Document.Contains(TEXT("cy=\"0.00\""))) << "no negative zero";
	EXPECT_TRUE(Document.Contains(TEXT("<text x=\"12345.68\">")));
	EXPECT_TRUE(Document.Contains(TEXT(">Room &lt;3&gt; &amp; co</text>"))) << "markup escaped, a control character dropped";
	EXPECT_TRUE(Document.Contains(TEXT(">\u00d73 \u00e9t\u00e9</text>"))) << "text past ASCII kept whole";
	EXPECT_TRUE(Document.EndsWith(TEXT("  </g>\n</svg>\n"))) << "the open group is closed";
	// Neither value has a spelling that SVG reads as a number, so both become zero.
	EXPECT_EQ(FSvgWriter::Number(std::numeric_limits<double>::quiet_NaN()), TEXT("0.00"));
	EXPECT_EQ(FSvgWriter::Number(std::numeric_limits<double>::infinity()), TEXT("0.00"));
	EXPECT_EQ(Svg.Finish(), Document) << "finishing twice closes once";
}

TEST(SvgWriter, SavesIntoANewFolderAndReportsAPathItCannotWrite)
{
	const FString Root = FPaths::ConvertRelativePathToFull(FString::Printf(TEXT("%s/SvgWriterTest"), QUILLARK_BIN_DIR));
	// Removes what an earlier run left, so that Save has to create both folder levels itself.
	IFileManager::Get().DeleteDirectory(*Root, false, true);
	FSvgWriter Svg(10.f, 10.f, TEXT("t"));
	FString Error;
	const FString Path = Root / TEXT("Run/Run.svg");
	ASSERT_TRUE(Svg.Save(Path, Error)) << *Error;
	FString Written;
	ASSERT_TRUE(FFileHelper::LoadFileToString(Written, *Path));
	// Nothing called Finish before Save, so the file must already hold the closing tags.
	EXPECT_EQ(Written, Svg.Finish());
	// No temporary file may stay beside the picture after a successful save.
	EXPECT_FALSE(IFileManager::Get().FileExists(*(Path + TEXT(".tmp"))));

	// A file where the folder should be.
	FSvgWriter Blocked(10.f, 10.f, TEXT("t"));
	// Path is the picture saved above, so this depends on the first save having worked.
	EXPECT_FALSE(Blocked.Save(Path / TEXT("Inside.svg"), Error));
	EXPECT_FALSE(Error.IsEmpty());
	IFileManager::Get().DeleteDirectory(*Root, false, true);
}
