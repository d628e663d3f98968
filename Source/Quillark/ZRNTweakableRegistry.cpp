/*
 * Keeps the table of named tweakables and fills their storage from an XML file whose element tags
 * are tweakable names. Loading goes from opening the file through ApplyFile to ApplyFileElement,
 * ApplyElement and ApplyValue, where the helpers at the top parse and check attributes; a refusal
 * travels back up as text and is logged with the path and line. Records stay owned by whoever
 * defined them, so the table holds bare pointers that the record's destructor must remove.
 * Tweakables must be registered before a load, or their elements are ignored as unknown.
 */
#include "ZRNTweakableRegistry.h"

#include "Misc/Paths.h"
#include "Quillark.h"
#include "XmlFile.h"

#include <cerrno>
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
		// Turns down text with no digit: "+" and "." fail, while "5." and ".5" pass.
		return bHasDigit;
	}

	// Outside text quoted for one log line: bytes that are not printable ASCII (invalid UTF-8
	// among them) as \xNN, a long text cut short with its length.
	FString QuoteValue(const FString& Text)
	{
		// Counts characters of the source text, so escapes may make the quoted form longer: a
		// 70-character text shows its first 64, then the length 70.
		constexpr int32 MaxShown = 64;
		FString Quoted = TEXT("\"");
		for (int32 Index = 0; Index < Text.Len() && Index < MaxShown; ++Index)
		{
			const uint8 Byte = static_cast<uint8>(Text[Index]);
			if (Byte == '"' || Byte == '\\')
			{
				Quoted.AppendChar(TEXT('\\'));
				Quoted.AppendChar(static_cast<TCHAR>(Byte));
			}
			else if (Byte < 0x20 || Byte >= 0x7F)
			{
				Quoted += FString::Printf(TEXT("\\x%02X"), Byte);
			}
			else
			{
				Quoted.AppendChar(static_cast<TCHAR>(Byte));
			}
		}
		Quoted += TEXT("\"");
		if (Text.Len() > MaxShown)
		{
			Quoted += FString::Printf(TEXT("... (%d characters)"), Text.Len());
		}
		return Quoted;
	}

	// The attribute's text, or why there is none to convert.
	bool FindText(const FXmlNode* Element, const TCHAR* Attribute, FString& OutText, FString& OutRefusal)
	{
		for (const FXmlAttribute& Found : Element->GetAttributes())
		{
			if (Found.GetTag().Equals(Attribute, ESearchCase::IgnoreCase))
			{
				OutText = Found.GetValue();
				if (OutText.IsEmpty())
				{
					OutRefusal = FString::Printf(TEXT("%s=\"\" is empty"), Attribute);
					return false;
				}
				return true;
			}
		}
		OutRefusal = FString::Printf(TEXT("has no %s"), Attribute);
		return false;
	}

	bool ReadNumberText(const FXmlNode* Element, const TCHAR* Attribute, FString& OutText, FString& OutRefusal)
	{
		if (!FindText(Element, Attribute, OutText, OutRefusal))
		{
			return false;
		}
		// Checked before conversion because strtod and strtoll stop at the first bad character
		// without complaint: "12abc" would give 12.
		if (!IsTweakableNumber(OutText))
		{
			OutRefusal = FString::Printf(TEXT("%s=%s is not a number (a sign, digits and at most one '.')"), Attribute, *QuoteValue(OutText));
			return false;
		}
		return true;
	}

	bool ReadFloat(const FXmlNode* Element, const TCHAR* Attribute, float& OutValue, FString& OutRefusal)
	{
		FString Text;
		if (!ReadNumberText(Element, Attribute, Text, OutRefusal))
		{
			return false;
		}
		// Hundreds of digits are still digits: past the largest float the value would be infinite.
		const double Parsed = std::strtod(*Text, nullptr);
		if (!(FMath::Abs(Parsed) <= static_cast<double>(std::numeric_limits<float>::max())))
		{
			OutRefusal = FString::Printf(TEXT("%s=%s is beyond the range of a float"), Attribute, *QuoteValue(Text));
			return false;
		}
		OutValue = static_cast<float>(Parsed);
		return true;
	}

	// Integers take the leading integer part of the text, so "12.9" gives 12.
	bool ReadInt(const FXmlNode* Element, const TCHAR* Attribute, int32& OutValue, FString& OutRefusal)
	{
		FString Text;
		if (!ReadNumberText(Element, Attribute, Text, OutRefusal))
		{
			return false;
		}
		// strtoll reports overflow through errno and never clears it, so an old ERANGE must be
		// wiped first.
		errno = 0;
		const long long Parsed = std::strtoll(*Text, nullptr, 10);
		// The 32-bit check is separate: 3000000000 fits a long long without ERANGE but not an
		// int32. Text such as ".5" has no integer part and gives 0.
		if (errno == ERANGE || Parsed < std::numeric_limits<int32>::min() || Parsed > std::numeric_limits<int32>::max())
		{
			OutRefusal = FString::Printf(TEXT("%s=%s is beyond the range of a 32-bit integer"), Attribute, *QuoteValue(Text));
			return false;
		}
		OutValue = static_cast<int32>(Parsed);
		return true;
	}

	bool ReadBool(const FXmlNode* Element, bool& OutValue, FString& OutRefusal)
	{
		FString Text;
		if (!FindText(Element, TEXT("value"), Text, OutRefusal))
		{
			return false;
		}
		// The file's own words, not the engine's wider text-to-bool ("yes", "on", numbers).
		if (Text.Equals(TEXT("true"), ESearchCase::IgnoreCase) || Text.Equals(TEXT("false"), ESearchCase::IgnoreCase))
		{
			// OutValue is the tweakable's own storage, so it is written only once the word is
			// known to be good.
			OutValue = Text.Equals(TEXT("true"), ESearchCase::IgnoreCase);
			return true;
		}
		OutRefusal = FString::Printf(TEXT("value=%s is neither \"true\" nor \"false\""), *QuoteValue(Text));
		return false;
	}

	// Reads every component first so a bad one leaves the whole value unchanged.
	template <typename ComponentType, int32 Count>
	bool ApplyComponents(FZRNTweakable* Tweakable, const FXmlNode* Element, const TCHAR* const (&Names)[Count], FString& OutRefusal)
	{
		ComponentType Components[Count];
		for (int32 Index = 0; Index < Count; ++Index)
		{
			bool bRead;
			if constexpr (std::is_same_v<ComponentType, float>)
			{
				bRead = ReadFloat(Element, Names[Index], Components[Index], OutRefusal);
			}
			else
			{
				bRead = ReadInt(Element, Names[Index], Components[Index], OutRefusal);
			}
			if (!bRead)
			{
				return false;
			}
		}
		// A value from the file holds to the registered range; the default, set in code, never does.
		if (Tweakable->RangeMin <= Tweakable->RangeMax)
		{
			// Reached only when the bounds are in order, so a RangeMin above RangeMax turns
			// clamping off, while equal bounds pin every component to that one value. Components
			// clamp one by one: with 0 to 5000, x=6000 becomes 5000 and y=20 stays.
			for (ComponentType& Component : Components)
			{
				// Clamped in double because a float can't hold every int32: 16777217 would become
				// 16777216.
				Component = static_cast<ComponentType>(FMath::Clamp(static_cast<double>(Component), static_cast<double>(Tweakable->RangeMin), static_cast<double>(Tweakable->RangeMax)));
			}
		}
		std::memcpy(Tweakable->Value, Components, sizeof(Components));
		return true;
	}

	const TCHAR* const XY[] = { TEXT("x"), TEXT("y") };
	const TCHAR* const XYZ[] = { TEXT("x"), TEXT("y"), TEXT("z") };
	const TCHAR* const XYZW[] = { TEXT("x"), TEXT("y"), TEXT("z"), TEXT("w") };
	const TCHAR* const RGBA[] = { TEXT("r"), TEXT("g"), TEXT("b"), TEXT("a") };
	const TCHAR* const Scalar[] = { TEXT("value") };
}

// The registry finishes construction inside the first tweakable's constructor, hence before that
// tweakable does, and static objects are destroyed in reverse order; so it is still there when the
// tweakable's destructor calls Unregister.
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
	// Adding a name already present replaces its pointer, so the last record registered under a
	// name is the one found.
	Tweakables.Add(Name, Tweakable);
}

void FZRNTweakableRegistry::Unregister(FName Name, FZRNTweakable* Tweakable)
{
	FZRNTweakable* const* Found = Tweakables.Find(Name);
	// The entry may by now belong to a later record of the same name; removing it then would hide
	// a live tweakable.
	if (Found && *Found == Tweakable)
	{
		Tweakables.Remove(Name);
	}
	// Done whether or not the table entry was this record's, or the set would keep a dangling
	// pointer.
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
	return OpenFile(File, GetTweakablesFilePath(), true);
}

const FXmlNode* FZRNTweakableRegistry::OpenFile(FXmlFile& File, const FString& Path, bool bMissingIsNormal)
{
	if (File.LoadFile(Path))
	{
		// The node belongs to File, so callers keep File alive for as long as they walk the tree.
		return File.GetRootNode();
	}
	// Looking for something at the path separates a missing file from one that failed to load. An
	// override path is warned about even when missing.
	if (!bMissingIsNormal || FPaths::FileExists(Path) || FPaths::DirectoryExists(Path))
	{
		UE_LOG(LogQuillark, Warning, TEXT("Tweakables file %s does not parse: %s; every tweakable keeps its value"), *Path, *File.GetLastError());
	}
	return nullptr;
}

void FZRNTweakableRegistry::LoadFromFile()
{
	FXmlFile File;
	if (const FXmlNode* Root = OpenTweakablesFile(File))
	{
		ApplyFile(Root, GetTweakablesFilePath());
	}
}

int32 FZRNTweakableRegistry::LoadOverridesFromFile(const FString& Path)
{
	FXmlFile File;
	const FXmlNode* Root = OpenFile(File, Path, false);
	return Root != nullptr ? ApplyFile(Root, Path) : 0;
}

// Returns the number of elements read, not of values changed: an element of the wrong type counts,
// and a tweakable set twice counts twice. One bad element does not stop the others.
int32 FZRNTweakableRegistry::ApplyFile(const FXmlNode* Root, const FString& Path)
{
	int32 Read = 0;
	TMap<FZRNTweakable*, int32> FirstLines;
	for (const FXmlNode* Element : Root->GetChildrenNodes())
	{
		FZRNTweakable* const* Found = Tweakables.Find(FName(*Element->GetTag()));
		if (!Found)
		{
			WarnAt(Path, Element, FString::Printf(TEXT("no tweakable is named %s; the element is ignored"), *Element->GetTag()));
			continue;
		}
		if (const int32* FirstLine = FirstLines.Find(*Found))
		{
			WarnAt(Path, Element, FString::Printf(TEXT("%s is set again (first on line %d); the later value is taken"), *Element->GetTag(), *FirstLine));
		}
		FirstLines.Add(*Found, Element->GetLineNumber());
		if (ApplyFileElement(*Found, Element, Path))
		{
			LoadedFromFile.Add(*Found);
			++Read;
		}
	}
	return Read;
}

void FZRNTweakableRegistry::WarnAt(const FString& Path, const FXmlNode* Element, const FString& Message)
{
	UE_LOG(LogQuillark, Warning, TEXT("%s:%d: %s"), *Path, Element->GetLineNumber(), *Message);
}

// Applies one tweakable's element from a fresh parse of the file. A tweakable with no element
// keeps its current value rather than going back to its default.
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
			ApplyFileElement(Tweakable, Element, GetTweakablesFilePath());
			return;
		}
	}
}

// True means the element counts as read, which doesn't promise that the value changed. OutRefusal
// is filled just for a type mismatch or a bad value; a tweakable that isn't overridable returns
// false with no text, so it is skipped without a log line.
bool FZRNTweakableRegistry::ApplyElement(FZRNTweakable* Tweakable, const FXmlNode* Element, FString* OutRefusal)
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
	// A record whose owner has not yet filled it in has type None and may have no storage; leaving
	// here keeps ApplyValue from writing through a null Value.
	if (Type == EZRNTweakableType::None || Type > EZRNTweakableType::Trigger)
	{
		return true;
	}
	if (!TypeName.Equals(LexToString(Type), ESearchCase::IgnoreCase))
	{
		// A type mismatch changes nothing yet still counts as read.
		if (OutRefusal)
		{
			*OutRefusal = FString::Printf(TEXT("%s is a tweakable of type %s, not Type=\"%s\"; it keeps its value"), *Element->GetTag(), LexToString(Type), *TypeName);
		}
		return true;
	}
	FString Refusal;
	if (ApplyValue(Tweakable, Element, Refusal))
	{
		return true;
	}
	if (OutRefusal)
	{
		*OutRefusal = FString::Printf(TEXT("%s (%s) %s"), *Element->GetTag(), LexToString(Type), *Refusal);
	}
	return false;
}

// Expects a type already checked by ApplyElement, with Value pointing at storage of that type. A
// false return leaves the storage untouched.
bool FZRNTweakableRegistry::ApplyValue(FZRNTweakable* Tweakable, const FXmlNode* Element, FString& OutRefusal)
{
	switch (Tweakable->Type)
	{
	case EZRNTweakableType::Bool: return ReadBool(Element, *static_cast<bool*>(Tweakable->Value), OutRefusal);
	case EZRNTweakableType::Int: return ApplyComponents<int32>(Tweakable, Element, Scalar, OutRefusal);
	case EZRNTweakableType::Float: return ApplyComponents<float>(Tweakable, Element, Scalar, OutRefusal);
	case EZRNTweakableType::Vector2D: return ApplyComponents<float>(Tweakable, Element, XY, OutRefusal);
	case EZRNTweakableType::Vector: return ApplyComponents<float>(Tweakable, Element, XYZ, OutRefusal);
	case EZRNTweakableType::Vector4: return ApplyComponents<float>(Tweakable, Element, XYZW, OutRefusal);
	case EZRNTweakableType::IntPoint: return ApplyComponents<int32>(Tweakable, Element, XY, OutRefusal);
	case EZRNTweakableType::IntVector: return ApplyComponents<int32>(Tweakable, Element, XYZ, OutRefusal);
	case EZRNTweakableType::IntVector4: return ApplyComponents<int32>(Tweakable, Element, XYZW, OutRefusal);
	case EZRNTweakableType::LinearColor: return ApplyComponents<float>(Tweakable, Element, RGBA, OutRefusal);
	default: return true;
	}
}

bool FZRNTweakableRegistry::ApplyFileElement(FZRNTweakable* Tweakable, const FXmlNode* Element, const FString& Path)
{
	// A refused value, and an element of the wrong type (it still counts as read), are a content
	// maker's mistake: one line with the element's line.
	FString Refusal;
	const bool bRead = ApplyElement(Tweakable, Element, &Refusal);
	if (!Refusal.IsEmpty())
	{
		WarnAt(Path, Element, bRead ? Refusal : Refusal + TEXT("; it keeps its value"));
	}
	return bRead;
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
		// Size comes from the type, so None gives 0 and is skipped; a Trigger copies one byte,
		// which drops a pending raise because its default is false.
		const int32 Size = GetTweakableValueSize(Tweakable->Type);
		if (Size > 0 && Tweakable->Value && Tweakable->DefaultValue)
		{
			std::memcpy(Tweakable->Value, Tweakable->DefaultValue, Size);
		}
	}
}

// True also after an element of the wrong type, as ApplyFile marks whatever counts as read, and
// still true after a reset, which doesn't clear the marks.
bool FZRNTweakableRegistry::IsLoadedFromFile(const FZRNTweakable* Tweakable) const
{
	return Tweakable && LoadedFromFile.Contains(Tweakable);
}

// Visits in the table's own order, not by name. Visit must not create or destroy a tweakable,
// since that changes the table being walked.
void FZRNTweakableRegistry::ForEachTweakable(TFunctionRef<void(const FZRNTweakable&)> Visit) const
{
	for (const TPair<FName, FZRNTweakable*>& Pair : Tweakables)
	{
		if (Pair.Value != nullptr)
		{
			Visit(*Pair.Value);
		}
	}
}
