#pragma once

#include "CoreMinimal.h"

class UClass;
class UObject;

/**
 * Content assets stand in for cooked packages as small text files under the content directory.
 * "/Game/Some/Dir/Name.Name" is read from "<content dir>/Some/Dir/Name.asset":
 *
 *   ; comment (also '#'); blank lines are ignored
 *   Begin Object Class=/Script/Module.ClassName
 *       PropertyName=<value in the property's text form>
 *       Begin Object Class=/Script/Module.OtherClass Name=SubName
 *           PropertyName=...
 *       End Object
 *       ReferenceToSub=SubName
 *       ArrayOfSubs=(SubName,OtherSub)
 *   End Object
 *
 * One outermost object per file; its class must derive from the class asked for. Nested blocks
 * make subobjects owned by the enclosing object, found by name from its properties. Any
 * reflected property is set by name, one per line. A malformed file, an unknown class or
 * property, or a value that does not parse fails the whole load: nothing is registered and
 * the error is logged with the file and line.
 *
 * A file may instead hold a class of our content, loaded as a class by "/Game/Dir/Name.Name_C"
 * (where a Blueprint's generated class would be):
 *
 *   Begin Class Parent=/Script/Module.NativeClass
 *       PropertyName=...                       ; the class default's values
 *       Begin Object Class=/Script/Module.ComponentClass Name=Part
 *       End Object                             ; a part every object of the class gets
 *   End Class
 *
 * Objects of the class are built by the native parent's constructor, then take the class
 * default's values and a copy of each of its parts (a part the parent's constructor made is
 * not named again); references to the default's parts point to the object's own. A module may
 * add to how content classes over its native classes load (UObject/ContentClassHandlers.h: the
 * user widget's tree of nested blocks is one).
 *
 * "Part.Property=Value" sets a value on the object that Part (an object property) refers to,
 * when this load made that object or the object it lies in (a widget's Slot, for one).
 *
 * A block's class may be another file's content class, "Class=/Game/Dir/Name.Name_C", loaded
 * first (a widget placed inside another). A file that comes back to itself while it loads, or
 * more than 16 files loading one another, is refused.
 */
namespace UE::CoreUObject::Private
{
	// Maps a "/Game/" object path to its file; false (and no file) for anything that could
	// name a file outside the content directory.
	COREUOBJECT_API bool ContentAssetFileName(const FString& ObjectPath, FString& OutPackageName, FString& OutObjectName, FString& OutFileName);

	// Loads and registers the object at ObjectPath from its content file; null when there is
	// no such file or it does not hold an object of Class.
	COREUOBJECT_API UObject* LoadContentAsset(const UClass* Class, const FString& ObjectPath);

	// The packages a loaded content package's objects refer to (its hard dependencies), in the
	// order its objects name them; null for a package no content load made.
	COREUOBJECT_API const TArray<FName>* FindContentPackageDependencies(FName PackageName);

	// Builds the object described by Text (SourceName is only used in messages) and registers
	// it as ObjectName in PackageName; null on any error, with nothing registered.
	COREUOBJECT_API UObject* LoadContentAssetFromText(const UClass* Class, const FString& PackageName, const FString& ObjectName, const FString& Text, const FString& SourceName);
}
