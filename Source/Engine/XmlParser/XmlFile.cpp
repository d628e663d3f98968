#include "XmlFile.h"

#include "Misc/FileHelper.h"

#include <pugixml.hpp>

// Copies the parser's tree into our own nodes so callers never see the parser's types.
class FXmlTreeBuilder
{
public:
	// Deeper documents are refused rather than risking the stack on hostile input.
	static constexpr int32 MaxDepth = 256;

	static FXmlNode* Build(const pugi::xml_node& Source, int32 Depth = 0)
	{
		if (Depth > MaxDepth)
		{
			return nullptr;
		}
		FXmlNode* Node = new FXmlNode();
		Node->Tag = UTF8_TO_TCHAR(Source.name());
		for (const pugi::xml_attribute& Attribute : Source.attributes())
		{
			Node->Attributes.Emplace(FString(UTF8_TO_TCHAR(Attribute.name())), FString(UTF8_TO_TCHAR(Attribute.value())));
		}
		FXmlNode* Previous = nullptr;
		for (const pugi::xml_node& Child : Source.children())
		{
			if (Child.type() == pugi::node_pcdata || Child.type() == pugi::node_cdata)
			{
				Node->Content += UTF8_TO_TCHAR(Child.value());
				continue;
			}
			if (Child.type() != pugi::node_element)
			{
				continue;
			}
			FXmlNode* ChildNode = Build(Child, Depth + 1);
			if (!ChildNode)
			{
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
	const pugi::xml_parse_result Result = Document.load_buffer(TCHAR_TO_UTF8(*Text), Text.Len());
	if (!Result)
	{
		ErrorMessage = FString::Printf(TEXT("XML parse error at offset %lld: %s"), (long long)Result.offset, UTF8_TO_TCHAR(Result.description()));
		return false;
	}

	const pugi::xml_node Root = Document.document_element();
	if (!Root)
	{
		ErrorMessage = TEXT("The document has no root element");
		return false;
	}

	RootNode = FXmlTreeBuilder::Build(Root);
	if (!RootNode)
	{
		ErrorMessage = TEXT("The document is nested too deeply");
		return false;
	}
	return true;
}
