#pragma once

#include "CoreMinimal.h"

/** One attribute of an XML element: its name and its text value. */
class XMLPARSER_API FXmlAttribute
{
public:
	FXmlAttribute(const FString& InTag, const FString& InValue)
		: Tag(InTag)
		, Value(InValue)
	{
	}

	const FString& GetTag() const { return Tag; }
	const FString& GetValue() const { return Value; }

private:
	FString Tag;
	FString Value;
};

/** One element of a parsed XML document. Nodes are owned by their FXmlFile. */
class XMLPARSER_API FXmlNode
{
	friend class FXmlFile;
	friend class FXmlTreeBuilder;

public:
	FXmlNode() = default;
	~FXmlNode();

	FXmlNode(const FXmlNode&) = delete;
	FXmlNode& operator=(const FXmlNode&) = delete;

	const FString& GetTag() const { return Tag; }
	const FString& GetContent() const { return Content; }
	const TArray<FXmlNode*>& GetChildrenNodes() const { return Children; }
	const FXmlNode* GetFirstChildNode() const { return Children.Num() > 0 ? Children[0] : nullptr; }
	const FXmlNode* GetNextNode() const { return NextNode; }
	const TArray<FXmlAttribute>& GetAttributes() const { return Attributes; }
	/** The 1-based line the element starts on in its document's text; 0 when unknown. */
	int32 GetLineNumber() const { return LineNumber; }

	/** First child whose tag matches, letter case ignored; null when there is none. */
	const FXmlNode* FindChildNode(const FString& InTag) const;

	/** Value of the named attribute (name compared without regard to case); empty when absent. */
	FString GetAttribute(const FString& InTag) const;

private:
	FString Tag;
	FString Content;
	TArray<FXmlAttribute> Attributes;
	TArray<FXmlNode*> Children;
	FXmlNode* NextNode = nullptr;
	int32 LineNumber = 0;
};
