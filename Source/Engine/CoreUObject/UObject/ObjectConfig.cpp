/*
 * Moves config properties between an object and GConfig as text, using reflection. Loading and
 * saving share one walk over the class's properties, which hands each CPF_Config property and its
 * section to a callback that imports or exports the value. The section comes from the same helper
 * both ways, so a load for the object's own class looks where a save wrote.
 */
#include "UObject/Object.h"

#include "Misc/ConfigCacheIni.h"
#include "UObject/Class.h"
#include "UObject/UnrealType.h"

namespace
{
	// A GlobalConfig property declared in a base class has one section for every subclass; other
	// properties get a section per class being loaded or saved.
	FString ConfigSectionFor(const UClass* ObjectClass, const FProperty* Property)
	{
		const UClass* SectionClass = Property->HasAnyPropertyFlags(CPF_GlobalConfig) ? Property->GetOwnerClass() : ObjectClass;
		return SectionClass->GetPathName();
	}

	// A fixed array of three gives the keys Name[0], Name[1] and Name[2]; a single value uses the
	// bare name.
	FString ConfigKeyFor(const FProperty* Property, int32 Index)
	{
		return Property->ArrayDim > 1 ? FString::Printf(TEXT("%s[%d]"), *Property->GetName(), Index) : Property->GetName();
	}

	// Calls Visit(Property, Section) for each config property of a config class; false when there
	// is no config file to use.
	template <typename FVisit>
	bool ForEachConfigProperty(UClass* Class, const FString& File, FVisit&& Visit)
	{
		if (!GConfig || !Class->HasAnyClassFlags(CLASS_Config) || File.IsEmpty())
		{
			return false;
		}
		for (FProperty* Property : Class->GetProperties())
		{
			if (Property->HasAnyPropertyFlags(CPF_Config))
			{
				Visit(Property, ConfigSectionFor(Class, Property));
			}
		}
		return true;
	}
}

FString UObject::GetConfigFilename() const
{
	const FName ConfigName = GetClass()->ClassConfigName;
	if (ConfigName == FName(TEXT("Engine")))
	{
		return GEngineIni;
	}
	if (ConfigName == FName(TEXT("Game")))
	{
		return GGameIni;
	}
	if (ConfigName == FName(TEXT("Input")))
	{
		return GInputIni;
	}
	if (ConfigName == FName(TEXT("GameUserSettings")))
	{
		return GGameUserSettingsIni;
	}
	if (ConfigName == FName(TEXT("EditorPerProjectUserSettings")))
	{
		return GEditorPerProjectIni;
	}
	// Any other config name serves as the file name unchanged.
	return ConfigName.ToString();
}

// ConfigClass selects the properties and sections, but the default file still follows the object's
// own class. The properties are read at their offsets in this object, so ConfigClass must be its
// class or a base of it.
void UObject::LoadConfig(UClass* ConfigClass, const TCHAR* Filename)
{
	UClass* Class = ConfigClass ? ConfigClass : GetClass();
	const FString File = Filename ? FString(Filename) : GetConfigFilename();
	ForEachConfigProperty(Class, File, [&](FProperty* Property, const FString& Section)
	{
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			TArray<FString> Lines;
			if (GConfig->GetArray(*Section, *Property->GetName(), Lines, File) == 0)
			{
				// With no lines in the file the array keeps its current elements; it is emptied
				// only once there is something to replace them.
				return;
			}
			FScriptArrayHelper Helper(Array, Property->ContainerPtrToValuePtr<void>(this));
			Helper.EmptyValues();
			for (const FString& Line : Lines)
			{
				const int32 Index = Helper.AddValue();
				if (!Array->Inner->ImportText(*Line, Helper.GetRawPtr(Index), PPF_None, this))
				{
					UE_LOG(LogObj, Warning, TEXT("Config %s: '%s' is not a value of %s"), *Section, *Line, *Property->GetName());
					Helper.RemoveValues(Index);
				}
			}
			return;
		}
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			FString Value;
			if (!GConfig->GetString(*Section, *ConfigKeyFor(Property, Index), Value, File))
			{
				// Each element of a fixed array stands alone, so a missing key leaves just that
				// element unchanged.
				continue;
			}
			// Import into a scratch copy so a bad value leaves the property as it was.
			TArray<uint8> Scratch;
			// The 16 spare bytes leave room to round the start up to a 16-byte boundary: an
			// address ending in 8 modulo 16 moves on by 8, an aligned one by 0.
			Scratch.AddZeroed(Property->GetSize() + 16);
			void* Temp = Scratch.GetData() + (16 - (int32)((UPTRINT)Scratch.GetData() % 16)) % 16;
			void* Target = Property->ContainerPtrToValuePtr<void>(this, Index);
			Property->InitializeValue(Temp);
			Property->CopySingleValue(Temp, Target);
			if (Property->ImportText(*Value, Temp, PPF_None, this))
			{
				Property->CopySingleValue(Target, Temp);
			}
			else
			{
				UE_LOG(LogObj, Warning, TEXT("Config %s: '%s' is not a value of %s"), *Section, *Value, *Property->GetName());
			}
			// The byte array frees only raw memory, so whatever the value itself holds, such as a
			// string's buffer, must be released here.
			Property->DestroyValue(Temp);
		}
	});
}

void UObject::SaveConfig(const TCHAR* Filename)
{
	const FString File = Filename ? FString(Filename) : GetConfigFilename();
	const bool bHasFile = ForEachConfigProperty(GetClass(), File, [&](FProperty* Property, const FString& Section)
	{
		if (const FArrayProperty* Array = CastField<FArrayProperty>(Property))
		{
			FScriptArrayHelper Helper(Array, Property->ContainerPtrToValuePtr<void>(this));
			TArray<FString> Lines;
			for (int32 Index = 0; Index < Helper.Num(); ++Index)
			{
				FString Line;
				Array->Inner->ExportTextItem(Line, Helper.GetRawPtr(Index), nullptr, this, PPF_None);
				Lines.Add(Line);
			}
			GConfig->SetArray(*Section, *Property->GetName(), Lines, File);
			return;
		}
		for (int32 Index = 0; Index < Property->ArrayDim; ++Index)
		{
			FString Value;
			Property->ExportTextItem(Value, Property->ContainerPtrToValuePtr<void>(this, Index), nullptr, this, PPF_None);
			GConfig->SetString(*Section, *ConfigKeyFor(Property, Index), *Value, File);
		}
	});
	// False also covers a null GConfig, so this test guards the call below.
	if (bHasFile)
	{
		GConfig->Flush(false, File);
	}
}
