#pragma once

#include "CoreMinimal.h"

// The in-house text helpers.
struct ZRNGAME_API FBrenholtUtil
{
	/**
	 * Text for a string that content stores: "<TableId>:<Key>" names an entry of a registered
	 * string table and gives its text; any other string, and with bFromStringTables false every
	 * string, is its own text. A table or key that does not exist gives the string itself, so a
	 * missing translation shows what content wrote rather than nothing.
	 */
	static FText LocalizeText(const FString& Source, bool bFromStringTables = true);
	// The same, taking the text over when it stays as it is.
	static FText LocalizeText(FString&& Source, bool bFromStringTables = true);
};
