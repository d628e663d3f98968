#pragma once

#include "CoreMinimal.h"
#include "XmlNode.h"

namespace EConstructMethod
{
	enum Type
	{
		ConstructFromFile,
		ConstructFromBuffer,
	};
}

/** A parsed XML document: a tree of FXmlNode under one root element. */
class XMLPARSER_API FXmlFile
{
public:
	FXmlFile() = default;
	explicit FXmlFile(const FString& InFileOrBuffer, EConstructMethod::Type ConstructMethod = EConstructMethod::ConstructFromFile);
	~FXmlFile();

	FXmlFile(const FXmlFile&) = delete;
	FXmlFile& operator=(const FXmlFile&) = delete;

	/** Replaces the document with the one read from a file or a text buffer; false on any failure. */
	bool LoadFile(const FString& InFileOrBuffer, EConstructMethod::Type ConstructMethod = EConstructMethod::ConstructFromFile);

	bool IsValid() const { return RootNode != nullptr; }
	const FXmlNode* GetRootNode() const { return RootNode; }
	FXmlNode* GetRootNode() { return RootNode; }
	const FString& GetLastError() const { return ErrorMessage; }
	void Clear();

private:
	FXmlNode* RootNode = nullptr;
	FString ErrorMessage;
};
