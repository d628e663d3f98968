#pragma once

#include "CoreMinimal.h"
#include "Templates/Function.h"
#include "ZRNTweakable.h"

class FXmlFile;
class FXmlNode;

/** The registry's operations, in the order tools and the file loader rely on. */
class QUILLARK_API IZRNTweakableRegistry
{
public:
	virtual ~IZRNTweakableRegistry() = default;

	virtual void Register(FName Name, FZRNTweakable* Tweakable) = 0;
	virtual void LoadFromFile() = 0;
	virtual void ResetAllToDefaults() = 0;
	virtual void ResetNonOverridableToDefaults() = 0;
	virtual bool IsLoadedFromFile(const FZRNTweakable* Tweakable) const = 0;
	virtual void ReloadFromFile(FZRNTweakable* Tweakable) = 0;
};

/**
 * The process-wide index of tweakables by name. Every tweakable registers while its module loads;
 * the game instance has the registry read "/RawData/Tweakables.xml" once at start-up.
 */
class QUILLARK_API FZRNTweakableRegistry : public IZRNTweakableRegistry
{
public:
	/** Created on first use, during module load; lives until process exit. */
	static FZRNTweakableRegistry& Get();

	static FZRNTweakable* FindTweakable(const FString& Name);
	static FZRNTweakable* FindTweakable(FName Name);
	static FZRNTweakable* FindTweakable(const TCHAR* Name) { return FindTweakable(FName(Name)); }

	virtual void Register(FName Name, FZRNTweakable* Tweakable) override;
	virtual void LoadFromFile() override;
	virtual void ResetAllToDefaults() override;
	virtual void ResetNonOverridableToDefaults() override;
	virtual bool IsLoadedFromFile(const FZRNTweakable* Tweakable) const override;
	virtual void ReloadFromFile(FZRNTweakable* Tweakable) override;

	/** Forgets a record whose storage is going away (its module unloads). */
	void Unregister(FName Name, FZRNTweakable* Tweakable);

	/**
	 * Applies one file element to one record; true when the element counts as read. A value that
	 * does not convert leaves the record as it was, with the reason in OutRefusal; an element of
	 * another type counts as read, changes nothing and says so in OutRefusal. A number outside
	 * the record's range is held to it (each component alike); defaults are never held to it.
	 */
	static bool ApplyElement(FZRNTweakable* Tweakable, const FXmlNode* Element, FString* OutRefusal = nullptr);

	/** "<content dir>/RawData/Tweakables.xml". */
	static FString GetTweakablesFilePath();

	/**
	 * Applies a second file of the same form after the tweakables file (a run's own overrides, the
	 * host's "-Tweakables=FILE"); its values win. A file that is missing or does not parse is named
	 * in a warning and changes nothing. Returns how many of its elements were read.
	 */
	int32 LoadOverridesFromFile(const FString& Path);

	int32 Num() const { return Tweakables.Num(); }
	/** Every registered record, in registration order (tools and checks walk them). */
	void ForEachTweakable(TFunctionRef<void(const FZRNTweakable&)> Visit) const;
	int32 NumLoadedFromFile() const { return LoadedFromFile.Num(); }

private:
	FZRNTweakableRegistry() = default;
	virtual ~FZRNTweakableRegistry() override = default;

	void ResetToDefaults(bool bOnlyNonOverridable);
	static const FXmlNode* OpenTweakablesFile(FXmlFile& File);
	static const FXmlNode* OpenFile(FXmlFile& File, const FString& Path, bool bMissingIsNormal);
	// The file's elements applied in order; how many were read.
	int32 ApplyFile(const FXmlNode* Root, const FString& Path);
	static bool ApplyValue(FZRNTweakable* Tweakable, const FXmlNode* Element, FString& OutRefusal);
	// ApplyElement, with a refused value named in the log.
	static bool ApplyFileElement(FZRNTweakable* Tweakable, const FXmlNode* Element, const FString& Path);
	// One warning "<file>:<line>: <message>" for an element of a tweakables file.
	static void WarnAt(const FString& Path, const FXmlNode* Element, const FString& Message);

	TMap<FName, FZRNTweakable*> Tweakables;
	TSet<const FZRNTweakable*> LoadedFromFile;
};
