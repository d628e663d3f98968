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

bool FKey::IsFloatAxis() const
{
	static const FName FloatAxes[] = {TEXT("Gamepad_LeftX"), TEXT("Gamepad_LeftY"), TEXT("Gamepad_RightX"), TEXT("Gamepad_RightY"), TEXT("Gamepad_LeftTriggerAxis"),
		TEXT("Gamepad_RightTriggerAxis"), TEXT("MouseX"), TEXT("MouseY"), TEXT("MouseWheelAxis")};
	for (const FName& Axis : FloatAxes)
	{
		if (KeyName == Axis)
		{
			return true;
		}
	}
	return false;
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
