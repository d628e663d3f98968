#include "XmlFile.h"

#include <gtest/gtest.h>

TEST(XmlFile, ReadsElementsAttributesAndContentInOrder)
{
	const FXmlFile File(TEXT("<Root><A x=\"1\" Y=\"two\">text</A><!-- note --><B/></Root>"), EConstructMethod::ConstructFromBuffer);
	ASSERT_TRUE(File.IsValid());
	const FXmlNode* Root = File.GetRootNode();
	EXPECT_EQ(Root->GetTag(), FString(TEXT("Root")));
	ASSERT_EQ(Root->GetChildrenNodes().Num(), 2);

	const FXmlNode* A = Root->GetFirstChildNode();
	EXPECT_EQ(A->GetContent(), FString(TEXT("text")));
	EXPECT_EQ(A->GetAttribute(TEXT("x")), FString(TEXT("1")));
	EXPECT_EQ(A->GetAttribute(TEXT("y")), FString(TEXT("two"))); // attribute names ignore case
	EXPECT_TRUE(A->GetAttribute(TEXT("missing")).IsEmpty());
	EXPECT_EQ(A->GetNextNode(), Root->FindChildNode(TEXT("b")));
	EXPECT_EQ(A->GetNextNode()->GetNextNode(), nullptr);
}

TEST(XmlFile, BadInputFailsWithAMessage)
{
	// Well formed but nested deeper than the reader accepts.
	FString Deep;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		Deep = FString(TEXT("<a>")) + Deep + TEXT("</a>");
	}
	const FString BadInputs[] = { FString(), FString(TEXT("<a><b></a>")), FString(TEXT("just text")), Deep };
	for (const FString& Input : BadInputs)
	{
		const FXmlFile File(Input, EConstructMethod::ConstructFromBuffer);
		EXPECT_FALSE(File.IsValid()) << *Input.Left(20);
		EXPECT_FALSE(File.GetLastError().IsEmpty());
	}

	const FXmlFile Missing(TEXT("/nonexistent/dir/file.xml"));
	EXPECT_FALSE(Missing.IsValid());
}
