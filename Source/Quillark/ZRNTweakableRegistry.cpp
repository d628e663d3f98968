#include "ZRNTweakableRegistry.h"

#include "Misc/Paths.h"
#include "Quillark.h"
#include "XmlFile.h"

#include <cstdlib>
#include <cstring>
#include <limits>

namespace
{
	// The engine's numeric text: an optional sign, then digits with at most one '.'. No exponent,
	// no blanks; at least one digit.
	bool IsTweakableNumber(const FString& Text)
	{
		const TCHAR* Char = *Text;
		if (*Char == TEXT('+') || *Char == TEXT('-'))
		{
			++Char;
		}
		bool bHasDot = false;
		bool bHasDigit = false;
		for (; *Char; ++Char)
		{
			if (*Char == TEXT('.'))
			{
				if (bHasDot)
				{
					return false;
				}
				bHasDot = true;
			}
			else if (*Char >= TEXT('0') && *Char <= TEXT('9'))
			{
				bHasDigit = true;
			}
			else
			{
				return false;
			}
		}
		return bHasDigit;
	}

	bool ReadFloat(const FXmlNode* Element, const TCHAR* Attribute, float& OutValue)
	{
		const FString Text = Element->GetAttribute(Attribute);
		if (!IsTweakableNumber(Text))
		{
			return false;
		}
		OutValue = static_cast<float>(std::strtod(*Text, nullptr));
		return true;
	}

	// Integers take the leading integer part of the text, so "12.9" gives 12.
	bool ReadInt(const FXmlNode* Element, const TCHAR* Attribute, int32& OutValue)
	{
		const FString Text = Element->GetAttribute(Attribute);
		if (!IsTweakableNumber(Text))
		{
			return false;
		}
		const long long Parsed = std::strtoll(*Text, nullptr, 10);
		OutValue = static_cast<int32>(FMath::Clamp<long long>(Parsed, std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max()));
		return true;
	}

	// Reads every component first so a bad one leaves the whole value unchanged.
	template <typename ComponentType, int32 Count>
	bool ApplyComponents(FZRNTweakable* Tweakable, const FXmlNode* Element, const TCHAR* const (&Names)[Count])
	{
		ComponentType Components[Count];
		for (int32 Index = 0; Index < Count; ++Index)
		{
			bool bRead;
			if constexpr (std::is_same_v<ComponentType, float>)
			{
				bRead = ReadFloat(Element, Names[Index], Components[Index]);
			}
			else
			{
				bRead = ReadInt(Element, Names[Index], Components[Index]);
			}
			if (!bRead)
			{
				return false;
			}
		}
		std::memcpy(Tweakable->Value, Components, sizeof(Components));
		return true;
	}

	const TCHAR* const XY[] = { TEXT("x"), TEXT("y") };
	const TCHAR* const XYZ[] = { TEXT("x"), TEXT("y"), TEXT("z") };
	const TCHAR* const XYZW[] = { TEXT("x"), TEXT("y"), TEXT("z"), TEXT("w") };
	const TCHAR* const RGBA[] = { TEXT("r"), TEXT("g"), TEXT("b"), TEXT("a") };
}

FZRNTweakableRegistry& FZRNTweakableRegistry::Get()
{
	// Thread-safe one-time creation; the first tweakable's initialiser triggers it.
	static FZRNTweakableRegistry Registry;
	return Registry;
}

FZRNTweakable* FZRNTweakableRegistry::FindTweakable(const FString& Name)
{
	return FindTweakable(FName(*Name));
}

FZRNTweakable* FZRNTweakableRegistry::FindTweakable(FName Name)
{
	FZRNTweakable* const* Found = Get().Tweakables.Find(Name);
	return Found ? *Found : nullptr;
}

void FZRNTweakableRegistry::Register(FName Name, FZRNTweakable* Tweakable)
{
	Tweakables.Add(Name, Tweakable);
}

void FZRNTweakableRegistry::Unregister(FName Name, FZRNTweakable* Tweakable)
{
	FZRNTweakable* const* Found = Tweakables.Find(Name);
	if (Found && *Found == Tweakable)
	{
		Tweakables.Remove(Name);
	}
	LoadedFromFile.Remove(Tweakable);
}

FString FZRNTweakableRegistry::GetTweakablesFilePath()
{
	return FPaths::Combine(FPaths::ProjectContentDir(), TEXT("RawData/Tweakables.xml"));
}

// The root of the tweakables file, or null. No file is normal; one that is there but does not
// read or parse is a content maker's mistake, so it is named with where and why.
const FXmlNode* FZRNTweakableRegistry::OpenTweakablesFile(FXmlFile& File)
{
	const FString Path = GetTweakablesFilePath();
	if (File.LoadFile(Path))
	{
		return File.GetRootNode();
	}
	if (FPaths::FileExists(Path) || FPaths::DirectoryExists(Path))
	{
		UE_LOG(LogQuillark, Warning, TEXT("Tweakables file %s does not parse: %s; every tweakable keeps its value"), *Path, *File.GetLastError());
	}
	return nullptr;
}

void FZRNTweakableRegistry::LoadFromFile()
{
	FXmlFile File;
	const FXmlNode* Root = OpenTweakablesFile(File);
	if (!Root)
	{
		return;
	}
	for (const FXmlNode* Element : Root->GetChildrenNodes())
	{
		FZRNTweakable* const* Found = Tweakables.Find(FName(*Element->GetTag()));
		if (Found && ApplyElement(*Found, Element))
		{
			LoadedFromFile.Add(*Found);
		}
	}
}

void FZRNTweakableRegistry::ReloadFromFile(FZRNTweakable* Tweakable)
{
	if (!Tweakable)
	{
		return;
	}
	FXmlFile File;
	const FXmlNode* Root = OpenTweakablesFile(File);
	if (!Root)
	{
		return;
	}
	for (const FXmlNode* Element : Root->GetChildrenNodes())
	{
		FZRNTweakable* const* Found = Tweakables.Find(FName(*Element->GetTag()));
		if (Found && *Found == Tweakable)
		{
			ApplyElement(Tweakable, Element);
			return;
		}
	}
}

bool FZRNTweakableRegistry::ApplyElement(FZRNTweakable* Tweakable, const FXmlNode* Element)
{
	if (!Tweakable || !Element || Tweakable->bOverridable == 0)
	{
		return false;
	}

	const FString TypeName = Element->GetAttribute(TEXT("Type"));
	const EZRNTweakableType Type = Tweakable->Type;
	if (Type == EZRNTweakableType::Trigger)
	{
		// Triggers are never set; an element typed "Trigger" does not even count as read.
		return !TypeName.Equals(TEXT("Trigger"), ESearchCase::IgnoreCase);
	}
	if (Type == EZRNTweakableType::None || Type > EZRNTweakableType::Trigger)
	{
		return true;
	}
	if (!TypeName.Equals(LexToString(Type), ESearchCase::IgnoreCase))
	{
		// A type mismatch changes nothing yet still counts as read.
		return true;
	}

	switch (Type)
	{
	case EZRNTweakableType::Bool:
	{
		const FString Text = Element->GetAttribute(TEXT("value"));
		if (Text.Equals(TEXT("true"), ESearchCase::IgnoreCase))
		{
			*static_cast<bool*>(Tweakable->Value) = true;
			return true;
		}
		if (Text.Equals(TEXT("false"), ESearchCase::IgnoreCase))
		{
			*static_cast<bool*>(Tweakable->Value) = false;
			return true;
		}
		return false;
	}
	case EZRNTweakableType::Int:
	{
		const TCHAR* const Value[] = { TEXT("value") };
		return ApplyComponents<int32>(Tweakable, Element, Value);
	}
	case EZRNTweakableType::Float:
	{
		const TCHAR* const Value[] = { TEXT("value") };
		return ApplyComponents<float>(Tweakable, Element, Value);
	}
	case EZRNTweakableType::Vector2D: return ApplyComponents<float>(Tweakable, Element, XY);
	case EZRNTweakableType::Vector: return ApplyComponents<float>(Tweakable, Element, XYZ);
	case EZRNTweakableType::Vector4: return ApplyComponents<float>(Tweakable, Element, XYZW);
	case EZRNTweakableType::IntPoint: return ApplyComponents<int32>(Tweakable, Element, XY);
	case EZRNTweakableType::IntVector: return ApplyComponents<int32>(Tweakable, Element, XYZ);
	case EZRNTweakableType::IntVector4: return ApplyComponents<int32>(Tweakable, Element, XYZW);
	case EZRNTweakableType::LinearColor: return ApplyComponents<float>(Tweakable, Element, RGBA);
	default: return true;
	}
}

void FZRNTweakableRegistry::ResetAllToDefaults()
{
	ResetToDefaults(false);
}

void FZRNTweakableRegistry::ResetNonOverridableToDefaults()
{
	ResetToDefaults(true);
}

void FZRNTweakableRegistry::ResetToDefaults(bool bOnlyNonOverridable)
{
	for (const TPair<FName, FZRNTweakable*>& Pair : Tweakables)
	{
		FZRNTweakable* Tweakable = Pair.Value;
		if (bOnlyNonOverridable && Tweakable->bOverridable != 0)
		{
			continue;
		}
		const int32 Size = GetTweakableValueSize(Tweakable->Type);
		if (Size > 0 && Tweakable->Value && Tweakable->DefaultValue)
		{
			std::memcpy(Tweakable->Value, Tweakable->DefaultValue, Size);
		}
	}
}

bool FZRNTweakableRegistry::IsLoadedFromFile(const FZRNTweakable* Tweakable) const
{
	return Tweakable && LoadedFromFile.Contains(Tweakable);
}
