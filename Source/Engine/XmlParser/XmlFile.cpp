/*
 * Loads XML text with pugixml and copies the result into an owned tree of FXmlNode. LoadFile
 * clears the old document, gets the text, parses it and has FXmlTreeBuilder copy the root element
 * downwards; each failure stores a message and returns false with no root. The builder first
 * records where lines end so that each node can be given its line number.
 */
#include "XmlFile.h"

#include "Misc/FileHelper.h"

#include <pugixml.hpp>

// Copies the parser's tree into our own nodes so callers never see the parser's types.
class FXmlTreeBuilder
{
public:
	// Deeper documents are refused rather than risking the stack on hostile input.
	static constexpr int32 MaxDepth = 256;

	explicit FXmlTreeBuilder(const char* Text, int64 Size)
	{
		for (int64 Index = 0; Index < Size; ++Index)
		{
			if (Text[Index] == '\n')
			{
				LineEnds.Add(Index);
			}
		}
	}

	// Copies one element and, by recursion, its child elements; the caller owns the result. The
	// root is depth 0, so depth 256 is still built and 257 gives null.
	FXmlNode* Build(const pugi::xml_node& Source, int32 Depth = 0) const
	{
		if (Depth > MaxDepth)
		{
			return nullptr;
		}
		FXmlNode* Node = new FXmlNode();
		Node->Tag = UTF8_TO_TCHAR(Source.name());
		Node->LineNumber = LineAt(Source.offset_debug());
		for (const pugi::xml_attribute& Attribute : Source.attributes())
		{
			Node->Attributes.Emplace(FString(UTF8_TO_TCHAR(Attribute.name())), FString(UTF8_TO_TCHAR(Attribute.value())));
		}
		FXmlNode* Previous = nullptr;
		for (const pugi::xml_node& Child : Source.children())
		{
			if (Child.type() == pugi::node_pcdata || Child.type() == pugi::node_cdata)
			{
				// Text on both sides of a child is joined: x, a child element, then y gives xy.
				Node->Content += UTF8_TO_TCHAR(Child.value());
				continue;
			}
			if (Child.type() != pugi::node_element)
			{
				// Comments and processing instructions are dropped.
				continue;
			}
			FXmlNode* ChildNode = Build(Child, Depth + 1);
			if (!ChildNode)
			{
				// Also frees the children copied so far; each caller up the recursion does the
				// same, so nothing is left of a refused tree.
				delete Node;
				return nullptr;
			}
			if (Previous)
			{
				Previous->NextNode = ChildNode;
			}
			Previous = ChildNode;
			Node->Children.Add(ChildNode);
		}
		return Node;
	}

private:
	// The 1-based line of a byte offset: one more than the line ends before it.
	int32 LineAt(ptrdiff_t Offset) const
	{
		if (Offset < 0)
		{
			return 0;
		}
		int32 Low = 0;
		int32 High = LineEnds.Num();
		while (Low < High)
		{
			const int32 Mid = (Low + High) / 2;
			if (LineEnds[Mid] < Offset)
			{
				Low = Mid + 1;
			}
			else
			{
				High = Mid;
			}
		}
		return Low + 1;
	}

	TArray<int64> LineEnds;
};

FXmlFile::FXmlFile(const FString& InFileOrBuffer, EConstructMethod::Type ConstructMethod)
{
	LoadFile(InFileOrBuffer, ConstructMethod);
}

FXmlFile::~FXmlFile()
{
	Clear();
}

void FXmlFile::Clear()
{
	delete RootNode;
	RootNode = nullptr;
	ErrorMessage.Empty();
}

bool FXmlFile::LoadFile(const FString& InFileOrBuffer, EConstructMethod::Type ConstructMethod)
{
	Clear();

	FString Text;
	if (ConstructMethod == EConstructMethod::ConstructFromFile)
	{
		if (!FFileHelper::LoadFileToString(Text, *InFileOrBuffer))
		{
			ErrorMessage = FString::Printf(TEXT("Failed to load the file '%s'"), *InFileOrBuffer);
			return false;
		}
	}
	else
	{
		Text = InFileOrBuffer;
	}

	pugi::xml_document Document;
	const char* const Utf8 = TCHAR_TO_UTF8(*Text);
	const int64 Utf8Size = Text.Len();
	const pugi::xml_parse_result Result = Document.load_buffer(Utf8, (size_t)Utf8Size);
	if (!Result)
	{
		// Line and column point a person at the fault; the offset alone does not.
		const int64 Offset = FMath::Clamp<int64>((int64)Result.offset, 0, Utf8Size);
		int32 Line = 1;
		int64 LineStart = 0;
		for (int64 Index = 0; Index < Offset; ++Index)
		{
			if (Utf8[Index] == '\n')
			{
				++Line;
				LineStart = Index + 1;
			}
		}
		ErrorMessage = FString::Printf(TEXT("line %d, column %lld: %s"), Line, (long long)(Offset - LineStart + 1), UTF8_TO_TCHAR(Result.description()));
		return false;
	}

	const pugi::xml_node Root = Document.document_element();
	if (!Root)
	{
		ErrorMessage = TEXT("The document has no root element");
		return false;
	}

	RootNode = FXmlTreeBuilder(Utf8, Utf8Size).Build(Root);
	if (!RootNode)
	{
		ErrorMessage = TEXT("The document is nested too deeply");
		return false;
	}
	return true;
}
