/*
 * Loads each JSON string of a table into a new database, so no row sees another's texts, then
 * checks the parse result and the culture map read back for one namespace and key.
 */
#include "CoreMinimal.h"
#include "ZRNPolyglotTextDatabase.h"

#include <gtest/gtest.h>

TEST(PolyglotTextDatabase, TakesOnlyTextsOfTheDocumentsShape)
{
	// One character over the limit, so the "es" entry is dropped for its length while "en" beside
	// it is kept.
	const FString LongText = FString::ChrN(UZRNPolyglotTextDatabase::MaxTextLength + 1, TEXT('x'));
	struct FCase
	{
		const TCHAR* Name;
		FString Json;
		// False only where the root is no JSON object; a wrong shape deeper down still loads and
		// gives an empty map.
		bool bParses;
		TMap<FString, FString> Expected;
	};
	const FCase Cases[] = {
		{TEXT("texts by culture"), TEXT(R"({"Social": {"GameSessionDescription": {"en": "A game", "de": "Ein Spiel"}}})"), true,
			{{TEXT("en"), TEXT("A game")}, {TEXT("de"), TEXT("Ein Spiel")}}},
		{TEXT("entries that are not texts are skipped"),
			FString(TEXT(R"({"Social": {"GameSessionDescription": {"en": "A game", "fr": {"x": 1}, "it": [1], "es": ")")) + LongText + TEXT(R"("}}})"), true,
			{{TEXT("en"), TEXT("A game")}}},
		{TEXT("a key that is not an object of cultures"), TEXT(R"({"Social": {"GameSessionDescription": "A game"}})"), true, {}},
		{TEXT("a namespace that is not an object"), TEXT(R"({"Social": ["GameSessionDescription"]})"), true, {}},
		{TEXT("not an object"), TEXT(R"(["Social"])"), false, {}},
		{TEXT("not JSON"), TEXT("Social = A game"), false, {}},
	};
	for (const FCase& Case : Cases)
	{
		SCOPED_TRACE(Case.Name);
		UZRNPolyglotTextDatabase* Texts = NewObject<UZRNPolyglotTextDatabase>();
		EXPECT_EQ(Texts->LoadFromString(Case.Json), Case.bParses);
		EXPECT_TRUE(Texts->GetTextMap(TEXT("Social"), TEXT("GameSessionDescription")) == Case.Expected);
		EXPECT_TRUE(Texts->GetTextMap(TEXT("Other"), TEXT("GameSessionDescription")).IsEmpty());
	}
}
