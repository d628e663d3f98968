/*
 * Answers asset queries from the dependencies recorded by content loading and from the content
 * class files found on disk. Class queries rebuild their data on each call, so they see the
 * classes and files as they are then, at the cost of a fresh gathering. The module makes the
 * registry in its constructor and owns it, so a reference from Get must not outlive the module.
 */
#include "AssetRegistry/AssetRegistryModule.h"

#include "AssetRegistry/AssetData.h"
#include "Modules/ModuleManager.h"
#include "Private/ContentAssetLoader.h"
#include "Private/ContentClassFiles.h"
#include "UObject/Class.h"
#include "UObject/UObjectIterator.h"

namespace
{
	const FName BlueprintClassName(TEXT("Blueprint"));

	// Each class's parent by name: the classes in memory, then the content classes' files.
	TMap<FName, FName> ParentsByName()
	{
		TMap<FName, FName> Parents;
		for (TObjectIterator<UClass> It; It; ++It)
		{
			if (const UClass* Super = It->GetSuperClass())
			{
				Parents.Add(It->GetFName(), Super->GetFName());
			}
		}
		TArray<UE::Engine::Private::FContentClassFile> Files;
		UE::Engine::Private::FindContentClassFiles(Files);
		for (const UE::Engine::Private::FContentClassFile& File : Files)
		{
			// The file names the asset, while its class carries the suffix: asset Door is entered
			// as Door_C. Adding a key again replaces its value, so the file's parent wins over one
			// already gathered from memory.
			Parents.Add(FName(*(File.AssetName.ToString() + TEXT("_C"))), UE::Engine::Private::ObjectNameOfPath(File.ParentPath));
		}
		return Parents;
	}

	// The dependencies content loading recorded; the content classes found on disk.
	class FContentAssetRegistry : public IAssetRegistry
	{
	public:
		virtual bool GetDependencies(FName PackageName, TArray<FName>& OutDependencies, UE::AssetRegistry::EDependencyCategory Category,
			UE::AssetRegistry::EDependencyQuery Flags) const override
		{
			const TArray<FName>* Dependencies = UE::CoreUObject::Private::FindContentPackageDependencies(PackageName);
			if (Dependencies == nullptr)
			{
				return false;
			}
			// Appended, so what the caller already had stays. A known package without dependencies
			// adds nothing and still gives true.
			OutDependencies.Append(*Dependencies);
			return true;
		}

		virtual void GetDerivedClassNames(const TArray<FName>& ClassNames, const TSet<FName>& ExcludedClassNames, TSet<FName>& OutDerivedClassNames) const override
		{
			const TMap<FName, FName> Parents = ParentsByName();
			for (const FName& Name : ClassNames)
			{
				// The requested names are added directly because a class without a parent has no
				// pair in the map below.
				if (!ExcludedClassNames.Contains(Name))
				{
					OutDerivedClassNames.Add(Name);
				}
			}
			for (const TPair<FName, FName>& Pair : Parents)
			{
				// Up the chain, at most one step a class: a chain that loops ends.
				FName Cursor = Pair.Key;
				// Exclusion is tested before the match at every step, so an excluded class also
				// cuts off what lies below it. With Actor requested and Pawn excluded, Character
				// steps to Pawn and stops there, before Actor is reached.
				for (int32 Step = 0; Step <= Parents.Num() && !Cursor.IsNone() && !ExcludedClassNames.Contains(Cursor); ++Step)
				{
					if (ClassNames.Contains(Cursor))
					{
						OutDerivedClassNames.Add(Pair.Key);
						break;
					}
					const FName* Parent = Parents.Find(Cursor);
					Cursor = Parent != nullptr ? *Parent : NAME_None;
				}
			}
		}

		virtual bool GetAssetsByClass(FName ClassName, TArray<FAssetData>& OutAssetData, bool bSearchSubClasses) const override
		{
			if (ClassName != BlueprintClassName)
			{
				return false;
			}
			TArray<UE::Engine::Private::FContentClassFile> Files;
			UE::Engine::Private::FindContentClassFiles(Files);
			for (const UE::Engine::Private::FContentClassFile& File : Files)
			{
				FAssetData& Data = OutAssetData.AddDefaulted_GetRef();
				Data.PackageName = File.PackageName;
				Data.PackagePath = File.PackagePath;
				Data.AssetName = File.AssetName;
				Data.AssetClass = BlueprintClassName;
				// For package /Game/Props/Door and asset Door this gives
				// /Script/Engine.BlueprintGeneratedClass'/Game/Props/Door.Door_C'.
				Data.TagsAndValues.Add(TEXT("GeneratedClass"), FString::Printf(TEXT("/Script/Engine.BlueprintGeneratedClass'%s.%s_C'"), *File.PackageName.ToString(), *File.AssetName.ToString()));
				Data.TagsAndValues.Add(TEXT("ParentClass"), File.ParentPath);
			}
			return true;
		}
	};
}

FAssetRegistryModule::FAssetRegistryModule()
	: Registry(MakeUnique<FContentAssetRegistry>())
{
}

FAssetRegistryModule::~FAssetRegistryModule() = default;

IAssetRegistry& FAssetRegistryModule::Get() const
{
	return *Registry;
}

IMPLEMENT_MODULE(FAssetRegistryModule, AssetRegistry)
