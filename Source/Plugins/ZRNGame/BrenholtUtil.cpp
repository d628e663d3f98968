#include "BrenholtUtil.h"

#include "Internationalization/StringTableRegistry.h"

FText FBrenholtUtil::LocalizeText(const FString& Source, bool bFromStringTables)
{
	return LocalizeText(FString(Source), bFromStringTables);
}

FText FBrenholtUtil::LocalizeText(FString&& Source, bool bFromStringTables)
{
	// Data files localize thousands of texts at load: a table is looked up by the name before the
	// first colon without copying it, and a table never registered has no name to find.
	int32 Colon = INDEX_NONE;
	if (bFromStringTables)
	{
		Source.FindChar(TEXT(':'), Colon);
	}
	if (Colon <= 0 || Colon + 1 >= Source.Len())
	{
		return FText::FromString(MoveTemp(Source));
	}
	const FName TableId(Colon, *Source, FNAME_Find);
	const FStringTableConstPtr Table = TableId.IsNone() ? FStringTableConstPtr() : FStringTableRegistry::Get().FindStringTable(TableId);
	FString Localized;
	return Table.IsValid() && Table->GetSourceString(Source.Mid(Colon + 1), Localized) ? FText::FromString(MoveTemp(Localized)) : FText::FromString(MoveTemp(Source));
}
