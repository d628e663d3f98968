#pragma once

#include "CoreMinimal.h"
#include "Templates/SharedPointer.h"

#include <string_view>

class FJsonValue;

/*
 * Reads the text of a ship-log file straight into the raw fields of its entries, without the
 * whole document as a tree: the load of a few hundred entries then spends its time on the
 * entries, not on maps of keys it asks for once. What it keeps is what a parsed document would
 * give: the same values (built as the JSON layer builds them), keys matched without regard to
 * case, a repeated key's last value in its first place, nothing at all for broken text, a root
 * that is not an object or nesting deeper than the JSON layer allows.
 * A value is made once per distinct text or number and shared by every place that has it: a log
 * repeats its labels, paths and tier numbers from entry to entry, and whoever builds entries from
 * the values can then build each once, by the value's address.
 */
class QUILLARK_API FShipLogFileReader
{
public:
	// A member of an object kept by its members: its name (one string per distinct name) and value.
	struct FMember
	{
		TSharedPtr<FString> Key;
		TSharedPtr<FJsonValue> Value;
	};

	// One tier key's value: the tier's number (1 to 99) and which of its words the key has. An
	// object under the members word is kept as its members, in the order and with the repeated
	// names an object's map gives, and no Value.
	struct FTierValue
	{
		int32 Number = 0;
		int32 Field = 0;
		TSharedPtr<FJsonValue> Value;
		bool bMembers = false;
		TArray<FMember> Members;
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
	using FSplitTierKey = int32 (*)(std::string_view Key, int32& OutField);

	// False, with OutError, when the text is not a JSON object the JSON layer would read.
	// MembersField is the tier word whose objects are kept by their members.
	static bool Read(const FString& Text, FSplitTierKey SplitTierKey, int32 MembersField, TArray<FEntry>& OutEntries, FString& OutError);
};
