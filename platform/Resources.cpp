// The program's resources, kept by name for the layer to look up.
#include "platform/Resources.h"

#include <map>

namespace {

// Resource names compare without regard to ASCII case, as the classic ones do;
// other bytes (UTF-8 included) must match exactly.
struct NameLess {
    static char fold(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }
    bool operator()(const std::string& a, const std::string& b) const
    {
        std::size_t n = a.size() < b.size() ? a.size() : b.size();
        for (std::size_t i = 0; i < n; ++i) {
            unsigned char x = static_cast<unsigned char>(fold(a[i]));
            unsigned char y = static_cast<unsigned char>(fold(b[i]));
            if (x != y)
                return x < y;
        }
        return a.size() < b.size();
    }
};

template <typename T>
using Store = std::map<std::string, T, NameLess>;

// One store per kind: a bitmap and an icon may share a name.
struct ResourceTable {
    Store<MenuTemplate> menus;
    Store<DialogTemplate> dialogs;
    Store<ImageResource> bitmaps;
    Store<ImageResource> icons;
    Store<std::vector<ImageResource>> iconSizes;  // of the icons registered with several
    Store<AcceleratorTable> accelerators;
    Store<HelpTemplate> help;
};

ResourceTable& resources()
{
    static ResourceTable table;
    return table;
}

// A second registration under the same name replaces the first in place, so
// pointers handed out earlier stay valid and see the new resource.
template <typename T>
void store(Store<T>& resources, const std::string& name, T resource)
{
    resources[name] = std::move(resource);
}

template <typename T>
const T* find(const Store<T>& resources, const std::string& name)
{
    auto it = resources.find(name);
    return it == resources.end() ? nullptr : &it->second;
}

}  // namespace

void RegisterMenuResource(const std::string& name, MenuTemplate menu)
{
    store(resources().menus, name, std::move(menu));
}

void RegisterDialogResource(const std::string& name, DialogTemplate dialog)
{
    store(resources().dialogs, name, std::move(dialog));
}

void RegisterBitmapResource(const std::string& name, ImageResource image)
{
    store(resources().bitmaps, name, std::move(image));
}

void RegisterIconResource(const std::string& name, ImageResource image)
{
    store(resources().icons, name, std::move(image));
    resources().iconSizes.erase(name);
}

void RegisterIconResource(const std::string& name, std::vector<ImageResource> sizes)
{
    if (sizes.empty())
        return;
    store(resources().icons, name, sizes.front());
    store(resources().iconSizes, name, std::move(sizes));
}

void RegisterAcceleratorResource(const std::string& name, AcceleratorTable table)
{
    store(resources().accelerators, name, std::move(table));
}

void RegisterHelpResource(const std::string& name, HelpTemplate help)
{
    store(resources().help, name, std::move(help));
}

const MenuTemplate* FindMenuResource(const std::string& name)
{
    return find(resources().menus, name);
}

const DialogTemplate* FindDialogResource(const std::string& name)
{
    return find(resources().dialogs, name);
}

const ImageResource* FindBitmapResource(const std::string& name)
{
    return find(resources().bitmaps, name);
}

const ImageResource* FindIconResource(const std::string& name)
{
    return find(resources().icons, name);
}

const std::vector<ImageResource>* FindIconSizes(const std::string& name)
{
    return find(resources().iconSizes, name);
}

const AcceleratorTable* FindAcceleratorResource(const std::string& name)
{
    return find(resources().accelerators, name);
}

const HelpTemplate* FindHelpResource(const std::string& name)
{
    return find(resources().help, name);
}

// −1 marks a label without identifier, so it names no item.
const DialogItemTemplate* FindDialogItem(const DialogTemplate& dialog, int id)
{
    if (id == -1)
        return nullptr;
    for (const DialogItemTemplate& item : dialog.items) {
        if (item.id == id)
            return &item;
    }
    return nullptr;
}
