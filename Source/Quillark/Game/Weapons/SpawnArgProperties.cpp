/*
 * Finds reflected properties by name, sorts them into kinds and writes numbers for enums or
 * strings into their raw memory. Callers pass a property together with the address of its value,
 * and the two must match, because the writes go straight to that address. SetFromString is the
 * central path for text: it picks the writer by property kind, and SetListElement uses it with a
 * narrower set of kinds. The random draw is here too and keeps no state between calls.
 */
#include "Game/Weapons/SpawnArgProperties.h"

#include "BrenholtUtil.h"
#include "CorvainHelperLibrary.h"
#include "Game/Weapons/SpawnArg.h"
#include "Game/Weapons/WeaponLog.h"
#include "Math/RandomStream.h"
#include "UObject/Class.h"
#include "UObject/ClassProperty.h"
#include "UObject/Enum.h"
#include "UObject/EnumProperty.h"
#include "UObject/NameProperty.h"
#include "UObject/NumericProperty.h"
#include "UObject/ObjectProperty.h"
#include "UObject/SoftObjectPath.h"
#include "UObject/SoftObjectProperty.h"
#include "UObject/SoftObjectPtr.h"
#include "UObject/StrProperty.h"
#include "UObject/TextProperty.h"

namespace SpawnArgProperties
{
	namespace
	{
		const UEnum* GetEnumOf(const FProperty* Property)
		{
			if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
			{
				return EnumProperty->GetEnum();
			}
			// A byte property may or may not carry an enum, so the result can be null here as
			// well.
			if (const FByteProperty* Byte = CastField<FByteProperty>(Property))
			{
				return Byte->GetEnum();
			}
			return nullptr;
		}

		// Does not check the value; callers pass one that is known to belong to the enum.
		void WriteEnum(const FProperty* Property, void* Value, int64 EnumValue)
		{
			if (const FEnumProperty* EnumProperty = CastField<FEnumProperty>(Property))
			{
				EnumProperty->GetUnderlyingProperty()->SetIntPropertyValue(Value, EnumValue);
			}
			else if (const FByteProperty* Byte = CastField<FByteProperty>(Property))
			{
				Byte->SetIntPropertyValue(Value, EnumValue);
			}
		}

		// The class a string names, set only when it loads and derives from the meta class.
		void SetClassFromString(const FClassProperty* Property, void* Value, const FString& String)
		{
			UClass* Class = UCorvainHelperLibrary::GetClassByName(String, true);
			if (Class == nullptr)
			{
				return;
			}
			// Without a meta class any loaded class is accepted. Otherwise the class must be the
			// meta class or derive from it, or the old value stays.
			if (Property->MetaClass != nullptr && !Class->IsChildOf(Property->MetaClass))
			{
				UE_LOG(LogWeapons, Warning, TEXT("FSpawnArg: class %s is not a %s; variable %s unchanged"), *Class->GetName(), *Property->MetaClass->GetName(),
					*Property->GetName());
				return;
			}
			Property->SetObjectPropertyValue(Value, Class);
		}

		void SetEnumFromString(const FProperty* Property, void* Value, const FString& String)
		{
			const UEnum* Enum = GetEnumOf(Property);
			if (Enum == nullptr)
			{
				return;
			}
			const int32 Index = Enum->GetIndexByNameString(String);
			if (Index != INDEX_NONE)
			{
				// The index is a position, not the stored number: in an enum of 0, 10 and 20, the
				// third name has index 2 and writes 20.
				WriteEnum(Property, Value, Enum->GetValueByIndex(Index));
			}
		}
	}

	const FNumericProperty* AsPlainNumber(const FProperty* Property)
	{
		const FNumericProperty* Numeric = CastField<FNumericProperty>(Property);
		// Byte properties count as numeric even when they carry an enum, so those are filtered out
		// here.
		return Numeric != nullptr && !Numeric->IsEnum() ? Numeric : nullptr;
	}

	bool IsEnum(const FProperty* Property)
	{
		if (Property->IsA<FEnumProperty>())
		{
			return true;
		}
		const FByteProperty* Byte = CastField<FByteProperty>(Property);
		return Byte != nullptr && Byte->GetEnum() != nullptr;
	}

	bool SetEnumValue(const FProperty* Property, void* Value, int64 EnumValue)
	{
		const UEnum* Enum = GetEnumOf(Property);
		// Checked before writing, so a refused number leaves the old value in place.
		if (Enum == nullptr || !Enum->IsValidEnumValue(EnumValue))
		{
			return false;
		}
		WriteEnum(Property, Value, EnumValue);
		return true;
	}

	bool IsExactlyObjectProperty(const FProperty* Property)
	{
		// Compares the exact class, since a cast would also accept derived kinds such as class
		// properties, and nested arguments would then be applied to a class object.
		return Property != nullptr && Property->GetClass() == FObjectProperty::StaticClass();
	}

	// The result tells whether the property's kind takes a string, not whether a value was
	// written: an unknown enum name answers true and changes nothing.
	bool SetFromString(const FProperty* Property, void* Value, const FString& String, EStringTargets Targets)
	{
		if (Property->IsA<FStrProperty>())
		{
			FStrProperty::SetPropertyValue(Value, String);
			return true;
		}
		if (Property->IsA<FNameProperty>())
		{
			FNameProperty::SetPropertyValue(Value, FName(*String));
			return true;
		}
		if (const FClassProperty* Class = CastField<FClassProperty>(Property))
		{
			SetClassFromString(Class, Value, String);
			return true;
		}
		if (IsEnum(Property))
		{
			SetEnumFromString(Property, Value, String);
			return true;
		}
		// List elements stop here; text and soft references are set only for single properties and
		// indexed elements.
		if (Targets == EStringTargets::List)
		{
			return false;
		}
		if (Property->IsA<FTextProperty>())
		{
			FTextProperty::SetPropertyValue(Value, FBrenholtUtil::LocalizeText(String, true));
			return true;
		}
		// Also matches soft class properties, which derive from this kind. Only the path is
		// stored; the object is not loaded.
		if (Property->IsA<FSoftObjectProperty>())
		{
			*static_cast<FSoftObjectPtr*>(Value) = FSoftObjectPtr(FSoftObjectPath(String));
			return true;
		}
		return false;
	}

	void SetListElement(const FProperty* Element, void* Value, const FSpawnArg& Child)
	{
		// Other kinds of children leave the element at the default its container gave it.
		if (Child.Type == ESpawnArgType::String)
		{
			SetFromString(Element, Value, Child.StringValue, EStringTargets::List);
		}
	}

	const FProperty* FindSpawnArgProperty(const UStruct* Type, FName Name)
	{
		return Type->FindPropertyByName(Name);
	}

	float DrawSpawnArgFraction(uint32 Seed)
	{
		// A new stream for each call makes the result depend on the seed alone. The fraction is at
		// least 0 and below 1.
		return FRandomStream(static_cast<int32>(Seed)).GetFraction();
	}
}
