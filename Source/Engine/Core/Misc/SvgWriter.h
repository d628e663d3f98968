#pragma once

#include "CoreMinimal.h"

/**
 * A small writer of SVG 1.1 documents, text built in memory: a root element of a given size,
 * nested groups, empty elements with attributes, and text elements. Attribute values and text
 * are escaped (& < > " '), numbers written with two decimals and no locale, so any browser and
 * any SVG renderer read the file. Save writes it beside the target and renames it into place.
 */
class CORE_API FSvgWriter
{
public:
	using FAttributes = TArray<TPair<FString, FString>>;

	FSvgWriter(float Width, float Height, const FString& Title);

	void BeginGroup(const FAttributes& Attributes);
	void EndGroup();
	// <Name .../>
	void Element(const TCHAR* Name, const FAttributes& Attributes);
	// <text ...>Text</text>
	void Text(const FAttributes& Attributes, const FString& Text);

	// The finished document (open groups closed).
	FString Finish();
	// Writes the finished document to Path (its folder made as needed); false, with the reason,
	// when it cannot.
	bool Save(const FString& Path, FString& OutError);

	static FString Number(double Value);
	static FString Escape(const FString& Text);

private:
	void Indent();
	void WriteAttributes(const FAttributes& Attributes);

	FString Out;
	int32 Depth = 1;
	bool bFinished = false;
};
