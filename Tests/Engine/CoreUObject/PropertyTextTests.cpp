#include "ReflectionTestTypes.h"

#include "Misc/OutputDevice.h"
#include "UObject/PropertyText.h"

#include <gtest/gtest.h>

namespace
{
	using namespace UE::CoreUObject::PropertyText;

	// Keeps what a reader reports, as a content load's error collector does.
	class FCollectedErrors final : public FOutputDevice
	{
	public:
		virtual void Serialize(const TCHAR* V, ELogVerbosity::Type Verbosity, const FName& Category) override
		{
			Lines.Add(V);
		}

		TArray<FString> Lines;
	};
}

// Quoted strings and bare tokens: what each reads and where it stops, including the texts a
// quoted run splits at (escapes, a backslash that ends the text, a missing closing quote).
TEST(PropertyText, QuotedTextAndTokensReadUpToWhereTheyEnd)
{
	struct FCase
	{
		const TCHAR* Input;
		bool bStopAtEquals;
		const TCHAR* Read; // null: refused
		const TCHAR* Rest;
	};
	const FCase Quoted[] = {
		{TEXT("\"plain\" rest"), false, TEXT("plain"), TEXT(" rest")},
		{TEXT("\"a \\\"b\\\" c\",x"), false, TEXT("a \"b\" c"), TEXT(",x")},
		{TEXT("\"tab\\tline\\n\""), false, TEXT("tab\tline\n"), TEXT("")},
		{TEXT("\"back\\\\slash\\q\""), false, TEXT("back\\slashq"), TEXT("")},
		{TEXT("\"\""), false, TEXT(""), TEXT("")},
		{TEXT("\"x\"y"), false, TEXT("x"), TEXT("y")},
		{TEXT("\"a long run of text without any escape in it at all\")"), false, TEXT("a long run of text without any escape in it at all"), TEXT(")")},
		{TEXT("\"open"), false, nullptr, nullptr},
		{TEXT("\"ends in a backslash\\"), false, nullptr, nullptr},
		{TEXT("unquoted"), false, nullptr, nullptr},
	};
	for (const FCase& Case : Quoted)
	{
		FString Out(TEXT("left over"));
		const TCHAR* After = ReadQuoted(Case.Input, Out);
		if (Case.Read == nullptr)
		{
			EXPECT_EQ(After, nullptr) << Case.Input;
			continue;
		}
		ASSERT_NE(After, nullptr) << Case.Input;
		EXPECT_EQ(Out.ToView(), std::string_view(Case.Read)) << Case.Input;
		EXPECT_STREQ(After, Case.Rest) << Case.Input;
	}

	const FCase Tokens[] = {
		{TEXT("abc,def"), false, TEXT("abc"), TEXT(",def")},
		{TEXT("abc)"), false, TEXT("abc"), TEXT(")")},
		{TEXT("a=b c"), true, TEXT("a"), TEXT("=b c")},
		{TEXT("a=b c"), false, TEXT("a=b"), TEXT(" c")},
		{TEXT("tab\there"), false, TEXT("tab"), TEXT("\there")},
		{TEXT("  lead"), false, TEXT(""), TEXT("  lead")},
		{TEXT(""), false, TEXT(""), TEXT("")},
		{TEXT("/Game/Dir/Name.Name_C"), true, TEXT("/Game/Dir/Name.Name_C"), TEXT("")},
	};
	for (const FCase& Case : Tokens)
	{
		FString Out(TEXT("left over"));
		const TCHAR* After = ReadToken(Case.Input, Out, Case.bStopAtEquals);
		EXPECT_EQ(Out.ToView(), std::string_view(Case.Read)) << Case.Input;
		EXPECT_STREQ(After, Case.Rest) << Case.Input;
		EXPECT_EQ(FindTokenEnd(Case.Input, Case.bStopAtEquals), After) << Case.Input;
	}
}

// A struct's members by name (ignoring case) and by index; a member it lacks or an index past
// its end is skipped and reported by its bare name, and a name that is only an index refuses.
TEST(PropertyText, StructMembersAreFoundByNameAndIndex)
{
	UScriptStruct* Struct = FTestSlots::StaticStruct();
	struct FCase
	{
		const TCHAR* Input;
		bool bRead;
		int32 Slot0;
		int32 Slot1;
		const TCHAR* Name;
		const TCHAR* Reported; // the member named in the first report, if any
	};
	const FCase Cases[] = {
		{TEXT("(Slots[1]=5,Name=\"n\")"), true, 0, 5, TEXT("n"), nullptr},
		{TEXT("( Slots[0]=3 , Slots[1] = 4 )"), true, 3, 4, TEXT(""), nullptr},
		{TEXT("(Slots=7)"), true, 7, 0, TEXT(""), nullptr},
		{TEXT("(slots[1]=9,NAME=x)"), true, 0, 9, TEXT("x"), nullptr},
		{TEXT("(Slots[x]=6)"), true, 6, 0, TEXT(""), nullptr},
		{TEXT("(Slots[2]=1,Name=kept)"), true, 0, 0, TEXT("kept"), TEXT("has no member Slots")},
		{TEXT("(Missing=(1,2),Name=y)"), true, 0, 0, TEXT("y"), TEXT("has no member Missing")},
		{TEXT("(Name]=1)"), true, 0, 0, TEXT(""), TEXT("has no member Name]")},
		{TEXT("([1]=2)"), false, 0, 0, TEXT(""), nullptr},
		{TEXT("(=2)"), false, 0, 0, TEXT(""), nullptr},
		{TEXT("(Slots[0] 2)"), false, 0, 0, TEXT(""), nullptr},
	};
	for (const FCase& Case : Cases)
	{
		FTestSlots Value;
		FCollectedErrors Errors;
		const TCHAR* After = Struct->ImportText(Case.Input, &Value, nullptr, PPF_None, &Errors, FString());
		EXPECT_EQ(After != nullptr, Case.bRead) << Case.Input;
		if (!Case.bRead)
		{
			continue;
		}
		EXPECT_STREQ(After, TEXT("")) << Case.Input;
		EXPECT_EQ(Value.Slots[0], Case.Slot0) << Case.Input;
		EXPECT_EQ(Value.Slots[1], Case.Slot1) << Case.Input;
		EXPECT_EQ(Value.Name, FString(Case.Name)) << Case.Input;
		if (Case.Reported == nullptr)
		{
			EXPECT_TRUE(Errors.Lines.IsEmpty()) << Case.Input;
			continue;
		}
		ASSERT_FALSE(Errors.Lines.IsEmpty()) << Case.Input;
		EXPECT_TRUE(Errors.Lines[0].EndsWith(Case.Reported, ESearchCase::CaseSensitive)) << Case.Input << ": " << *Errors.Lines[0];
	}
}
