/*
 * Checks the CSV parser, string tables filled from CSV text or from a file, the current culture
 * and locale, and the disk space query. The parser results are compared with whole row arrays that
 * a small helper builds. The string table registry and the internationalization object are shared
 * by the whole process, so the tests that change them finish by unregistering their tables, or by
 * removing their handler and setting the culture to "en".
 */
#include "CoreMinimal.h"
#include "HAL/PlatformMisc.h"
#include "Internationalization/Internationalization.h"
#include "Internationalization/StringTableRegistry.h"
#include "Misc/FileHelper.h"
#include "Misc/Paths.h"
#include "Serialization/Csv/CsvParser.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace
{
// Nested braces become rows of cells: {{a, b}, {c, d}} gives two rows of two. An empty outer list
// gives no rows at all, which is what empty text has to parse to.
TArray<TArray<FString>> Rows(std::initializer_list<std::initializer_list<const TCHAR*>> Lines)
{
	TArray<TArray<FString>> Result;
	for (const auto& Line : Lines)
	{
		// This reference is good only until the next row is added, since growing Result may move
		// its rows.
		TArray<FString>& Row = Result.AddDefaulted_GetRef();
		for (const TCHAR* Cell : Line)
		{
			Row.Add(Cell);
		}
	}
	return Result;
}
}

TEST(CsvParserTests, SplitsRowsAndCells)
{
	struct FCase
	{
		const TCHAR* Name;
		const TCHAR* Text;
		TArray<TArray<FString>> Expected;
	};
	// A newline at the very end opens no new row, but a comma before it does open a last cell:
	// "a,,\n" is one row of three cells, two of them empty.
	const FCase Cases[] = {
		{TEXT("plain"), TEXT("a,b\nc,d"), Rows({{TEXT("a"), TEXT("b")}, {TEXT("c"), TEXT("d")}})},
		{TEXT("crlf and trailing newline"), TEXT("a,b\r\nc,d\r\n"), Rows({{TEXT("a"), TEXT("b")}, {TEXT("c"), TEXT("d")}})},
		{TEXT("empty cells"), TEXT("a,,\n"), Rows({{TEXT("a"), TEXT(""), TEXT("")}})},
		{TEXT("quoted separators"), TEXT("\"a,b\",\"line\nbreak\""), Rows({{TEXT("a,b"), TEXT("line\nbreak")}})},
		{TEXT("doubled quote"), TEXT("\"say \"\"hi\"\"\",x"), Rows({{TEXT("say \"hi\""), TEXT("x")}})},
		{TEXT("blank lines skipped"), TEXT("a\n\n\nb"), Rows({{TEXT("a")}, {TEXT("b")}})},
		{TEXT("unterminated quote runs to the end"), TEXT("\"open,still\nopen"), Rows({{TEXT("open,still\nopen")}})},
		{TEXT("empty text"), TEXT(""), Rows({})},
	};
	for (const FCase& Case : Cases)
	{
		EXPECT_EQ(FCsvParser(Case.Text).GetRows(), Case.Expected) << Case.Name;
	}
}

TEST(StringTableTests, ImportsKeyAndSourceStringColumns)
{
	FStringTable Table;
	// Columns are found by header name, so Key may come last and Comment is passed over. The third
	// data row has no key and is dropped, leaving two entries.
	ASSERT_TRUE(Table.ImportStrings(TEXT("Comment,SourceString,Key\nfirst,Hello,K1\n,\"A, B\",K2\nno key,Lost,\n")));
	EXPECT_EQ(Table.Num(), 2);
	FString Value;
	ASSERT_TRUE(Table.GetSourceString(TEXT("K1"), Value));
	EXPECT_EQ(Value, TEXT("Hello"));
	ASSERT_TRUE(Table.GetSourceString(TEXT("K2"), Value));
	EXPECT_EQ(Value, TEXT("A, B"));

	// A header without the expected columns fails the import, and the two entries loaded before
	// are gone as well.
	EXPECT_FALSE(Table.ImportStrings(TEXT("Name,Text\nK1,Hello\n")));
	EXPECT_EQ(Table.Num(), 0);
}

TEST(StringTableTests, RegistersTablesFromFilesUnderARoot)
{
	const std::filesystem::path Root = std::filesystem::temp_directory_path() / "quillark_stringtable_test";
	std::filesystem::create_directories(Root / "RawData");
	const FString RootDir = FString(Root.string().c_str()) + TEXT("/");
	ASSERT_TRUE(FFileHelper::SaveStringToFile(TEXT("Key,SourceString\nGreeting,Hi\n"), *(RootDir + TEXT("RawData/Table.csv"))));

	FStringTableRegistry& Registry = FStringTableRegistry::Get();
	Registry.Internal_LocTableFromFile(TEXT("TestTable"), TEXT("TestNamespace"), TEXT("RawData/Table.csv"), RootDir);
	FStringTableConstPtr Table = Registry.FindStringTable(TEXT("TestTable"));
	ASSERT_TRUE(Table.IsValid());
	EXPECT_EQ(Table->GetNamespace(), TEXT("TestNamespace"));
	FString Value;
	EXPECT_TRUE(Table->GetSourceString(TEXT("Greeting"), Value));
	EXPECT_EQ(Value, TEXT("Hi"));

	// A missing file still registers the table, empty.
	Registry.Internal_LocTableFromFile(TEXT("MissingTable"), TEXT("Missing"), TEXT("RawData/None.csv"), RootDir);
	ASSERT_TRUE(Registry.FindStringTable(TEXT("MissingTable")).IsValid());
	EXPECT_EQ(Registry.FindStringTable(TEXT("MissingTable"))->Num(), 0);

	Registry.UnregisterStringTable(TEXT("TestTable"));
	Registry.UnregisterStringTable(TEXT("MissingTable"));
	EXPECT_FALSE(Registry.FindStringTable(TEXT("TestTable")).IsValid());
	std::filesystem::remove_all(Root);
}

TEST(InternationalizationTests, LocaleChangesAloneWhileCultureSetsBoth)
{
	FInternationalization& I18n = FInternationalization::Get();
	int32 Changes = 0;
	// The lambda holds a reference to a local, so it must be removed before the test returns.
	const FDelegateHandle Handle = I18n.OnCultureChanged().AddLambda([&Changes]() { ++Changes; });

	ASSERT_TRUE(I18n.SetCurrentCulture(TEXT("ar-SA")));
	ASSERT_TRUE(I18n.SetCurrentLocale(TEXT("en")));
	EXPECT_EQ(I18n.GetCurrentCulture()->GetName(), TEXT("ar-SA"));
	EXPECT_EQ(I18n.GetCurrentLocale()->GetName(), TEXT("en"));
	EXPECT_EQ(I18n.GetCurrentCulture()->GetTwoLetterISOLanguageName(), TEXT("ar"));
	EXPECT_FALSE(I18n.SetCurrentCulture(TEXT("")));
	// One for the culture and one for the locale; the refused empty name notifies nobody.
	EXPECT_EQ(Changes, 2);

	I18n.OnCultureChanged().Remove(Handle);
	I18n.SetCurrentCulture(TEXT("en"));
}

TEST(PlatformMiscTests, DiskSpaceOfAPathNotMadeYetIsItsParents)
{
	uint64 Total = 0;
	uint64 Free = 0;
	const FString Missing = FString(std::filesystem::temp_directory_path().string().c_str()) + TEXT("/quillark_not_made/deeper");
	ASSERT_TRUE(FPlatformMisc::GetDiskTotalAndFreeSpace(Missing, Total, Free));
	EXPECT_GT(Total, 0u);
	EXPECT_LE(Free, Total);
}
