#include "InputCoreTypes.h"

#include "UObject/PropertyText.h"

bool FKey::IsGamepadKey() const
{
	return KeyName.ToString().StartsWith(TEXT("Gamepad_"));
}

bool FKey::IsMouseButton() const
{
	const FString Name = KeyName.ToString();
	return Name == TEXT("LeftMouseButton") || Name == TEXT("RightMouseButton") || Name == TEXT("MiddleMouseButton") || Name == TEXT("ThumbMouseButton")
		|| Name == TEXT("ThumbMouseButton2");
}

bool FKey::ExportTextItem(FString& ValueStr, const FKey& DefaultValue, UObject* Parent, int32 PortFlags, UObject* ExportRootScope) const
{
	ValueStr += KeyName.ToString();
	return true;
}

bool FKey::ImportTextItem(const TCHAR*& Buffer, int32 PortFlags, UObject* Parent, FOutputDevice* ErrorText)
{
	const TCHAR* Start = Buffer;
	while (*Start == TEXT(' ') || *Start == TEXT('\t'))
	{
		++Start;
	}
	// The member form "(KeyName=...)" is read as a struct.
	if (*Start == TEXT('('))
	{
		return false;
	}
	FString Text;
	const TCHAR* After = UE::CoreUObject::PropertyText::ReadValueText(Start, Text);
	if (After == nullptr || Text.IsEmpty())
	{
		return false;
	}
	KeyName = FName(*Text);
	Buffer = After;
	return true;
}
