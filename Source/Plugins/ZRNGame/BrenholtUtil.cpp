#include "BrenholtUtil.h"

#include "Internationalization/StringTableRegistry.h"

FText FBrenholtUtil::LocalizeText(const FString& Source, bool bFromStringTables)
{
	FString TableId;
	FString Key;
	if (!bFromStringTables || !Source.Split(TEXT(":"), &TableId, &Key) || TableId.IsEmpty() || Key.IsEmpty())
	{
		return FText::FromString(Source);
	}
	const FStringTableConstPtr Table = FStringTableRegistry::Get().FindStringTable(FName(*TableId));
	FString Localized;
	return Table.IsValid() && Table->GetSourceString(Key, Localized) ? FText::FromString(Localized) : FText::FromString(Source);
}
