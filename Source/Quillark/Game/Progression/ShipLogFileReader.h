#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

class FJsonValue;

/*
 * Reads the text of a ship-log file straight into the raw fields of its entries, without the
 * whole document as a tree: the load of a few hundred entries then spends its time on the
 * entries, not on maps of keys it asks for once. What it keeps is what a parsed document would
 * give: the same values (built as the JSON layer builds them), keys matched without regard to
 * case, a repeated key's last value in its first place, nothing at all for broken text, a root
 * that is not an object or nesting deeper than the JSON layer allows.
 */
class QUILLARK_API FShipLogFileReader
{
public:
	// One tier key's value: the tier's number (1 to 99) and which of its words the key has.
	struct FTierValue
	{
		int32 Number = 0;
		int32 Field = 0;
		TSharedPtr<FJsonValue> Value;
	};

	// One member of "Entries"; bObject false when its value is not an object.
	struct FEntry
	{
		FString Key;
		bool bObject = false;
		TSharedPtr<FJsonValue> Group;
		TSharedPtr<FJsonValue> Name;
		TSharedPtr<FJsonValue> Index;
		TSharedPtr<FJsonValue> Duplicates;
		// In the file's order: a later value of the same tier key replaces an earlier one.
		TArray<FTierValue> Tiers;
	};

	// The tier number and word of a key, as the ship log reads them; 0 for any other key.
	using FSplitTierKey = int32 (*)(const FString& Key, int32& OutField);

	// False, with OutError, when the text is not a JSON object the JSON layer would read.
	static bool Read(const FString& Text, FSplitTierKey SplitTierKey, TArray<FEntry>& OutEntries, FString& OutError);
};
