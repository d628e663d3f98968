// How the save game's setters store a value: a setting compared without letter case, and a latch.
#include "CorvainSaveGame.h"

void UCorvainSaveGame::StoreSettingIgnoringCase(FString& Field, const FString& NewValue)
{
	// Language codes, monitor identifiers and subtitle modes name the same thing in any letter case.
	if (!Field.Equals(NewValue, ESearchCase::IgnoreCase))
	{
		Field = NewValue;
		MarkAsDirty(ESavePriority::High);
	}
}

void UCorvainSaveGame::LatchSetting(bool& bFlag)
{
	if (!bFlag)
	{
		bFlag = true;
		MarkAsDirty(ESavePriority::High);
	}
}
