/*
 * Parses short XML strings from memory and checks the node tree that comes out: tags, attributes,
 * content, sibling order, line numbers and failures. Each test builds its own file objects, so
 * none depends on another. IsValid tells whether a parse worked, and the nodes are then reached
 * from the root.
 */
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
	// The lower-case "b" finds <B/>, so tag lookup ignores case, and the XML comment between A and
	// B makes no node.
	EXPECT_EQ(A->GetNextNode(), Root->FindChildNode(TEXT("b")));
	EXPECT_EQ(A->GetNextNode()->GetNextNode(), nullptr);
}

TEST(XmlFile, BadInputFailsWithAMessage)
{
	// Well formed but nested deeper than the reader accepts.
	FString Deep;
	for (int32 Index = 0; Index < 1000; ++Index)
	{
		// Each pass wraps the text so far in one more pair, which ends 1000 levels deep.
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

TEST(XmlFile, ElementsKnowTheLineTheyStartOn)
{
	const FXmlFile File(TEXT("<?xml version=\"1.0\"?>\n<Root>\n\t<A x=\"1\" />\n\n\t<B\n\t\ty=\"2\">\n\t\t<C/>\n\t</B>\n</Root>\n"), EConstructMethod::ConstructFromBuffer);
	const FXmlNode* Root = File.GetRootNode();
	ASSERT_NE(Root, nullptr);
	EXPECT_EQ(Root->GetLineNumber(), 2);
	ASSERT_EQ(Root->GetChildrenNodes().Num(), 2);
	EXPECT_EQ(Root->GetChildrenNodes()[0]->GetLineNumber(), 3);
	EXPECT_EQ(Root->GetChildrenNodes()[1]->GetLineNumber(), 5) << "the line its tag opens on";
	EXPECT_EQ(Root->GetChildrenNodes()[1]->GetFirstChildNode()->GetLineNumber(), 7);
}
