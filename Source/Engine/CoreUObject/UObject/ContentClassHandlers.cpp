#include "UObject/ContentClassHandlers.h"

#include "Containers/Array.h"
#include "Containers/UnrealString.h"
#include "UObject/Class.h"
#include "UObject/NameTypes.h"

namespace
{
	struct FContentClassHandlerEntry
	{
		const TCHAR* ClassName;
		UE::CoreUObject::IContentClassHandler* Handler;
		// The class name as a name, made at the first look-up after names exist.
		FName Name;
	};

	// Plain pointers and names: filled while libraries load, before names or classes exist.
	TArray<FContentClassHandlerEntry>& GetContentClassHandlers()
	{
		static TArray<FContentClassHandlerEntry> Handlers;
		return Handlers;
	}
}

namespace UE::CoreUObject
{
	void RegisterContentClassHandler(const TCHAR* NativeClassName, IContentClassHandler* Handler)
	{
		UnregisterContentClassHandler(NativeClassName);
		GetContentClassHandlers().Add({NativeClassName, Handler, FName()});
	}

	void UnregisterContentClassHandler(const TCHAR* NativeClassName)
	{
		GetContentClassHandlers().RemoveAll([NativeClassName](const FContentClassHandlerEntry& Entry) { return FCString::Strcmp(Entry.ClassName, NativeClassName) == 0; });
	}

	IContentClassHandler* FindContentClassHandler(const UClass* Class)
	{
		TArray<FContentClassHandlerEntry>& Handlers = GetContentClassHandlers();
		// Compared as names (which compare ignoring case, as the class names' texts did). A name
		// not in the table yet is no class's, so it is looked up again next time.
		for (FContentClassHandlerEntry& Entry : Handlers)
		{
			if (Entry.Name.IsNone())
			{
				Entry.Name = FName(Entry.ClassName, FNAME_Find);
			}
		}
		for (const UClass* Current = Class; Current != nullptr; Current = Current->GetSuperClass())
		{
			const FName Name = Current->GetFName();
			for (const FContentClassHandlerEntry& Entry : Handlers)
			{
				if (!Entry.Name.IsNone() && Name == Entry.Name)
				{
					return Entry.Handler;
				}
			}
		}
		return nullptr;
	}
}
