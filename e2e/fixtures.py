"""Source trees the end-to-end tests count: the Visual Basic demo, copied
from tests/fixtures/vb_demo, small C projects written out by hand and large
projects generated with a fixed seed. Every file is 8-bit text with CR LF
line ends, the way the development environments wrote them."""

import pathlib
import random
import shutil

CRLF = "\r\n"
# The Visual Basic demo every suite shares: a module, a form and a class in
# a small project, and a group of it and a second project.
DEMO = pathlib.Path(__file__).resolve().parent.parent / "tests" / "fixtures" / "vb_demo"
DEMO_MODULE = "Inventory/modStock.bas"
DEMO_FORM = "Inventory/frmStock.frm"
DEMO_CLASS = "Inventory/clsItem.cls"
# Part of the stamp of generated projects: raise it when a generator changes.
GENERATOR_VERSION = 1


def write_lines(path, lines):
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    path.write_bytes(("".join(line + CRLF for line in lines)).encode("latin-1"))
    return path


def copy_demo(relative, path):
    """Copies a file of the Visual Basic demo to path, byte for byte."""
    path = pathlib.Path(path)
    path.parent.mkdir(parents=True, exist_ok=True)
    shutil.copyfile(DEMO / relative, path)
    return path


def standard_module(path):
    return copy_demo(DEMO_MODULE, path)


def form_module(path):
    return copy_demo(DEMO_FORM, path)


def class_module(path):
    return copy_demo(DEMO_CLASS, path)


def vb_project(folder, name, modules):
    """A .vbp listing the modules by their kind: {file name: its lines, or
    the file of the demo it is a copy of}."""
    folder = pathlib.Path(folder)
    lines = ["Type=Exe"]
    for file_name, content in modules.items():
        if isinstance(content, str):
            copy_demo(content, folder / file_name)
        else:
            write_lines(folder / file_name, content)
        stem, kind = file_name.rsplit(".", 1)
        if kind == "frm":
            lines.append(f"Form={file_name}")
        elif kind == "cls":
            lines.append(f"Class={stem}; {file_name}")
        else:
            lines.append(f"Module={stem}; {file_name}")
    lines += ['Startup="Sub Main"', 'ExeName32="App.exe"', f'Name="{name}"']
    return write_lines(folder / f"{name}.vbp", lines)


def small_vb_project(folder):
    """The demo's small project: Inventory.vbp, a module, a form, a class."""
    shutil.copytree(DEMO / "Inventory", folder, dirs_exist_ok=True)
    return pathlib.Path(folder) / "Inventory.vbp"


def vb_group(folder):
    """The demo's group: Suite.vbg, its projects in folders of their own."""
    shutil.copytree(DEMO, folder, dirs_exist_ok=True)
    return pathlib.Path(folder) / "Suite.vbg"


def c_source(name):
    return [
        f"/* {name}: part of the sample tool */",
        "#include <stdio.h>",
        "",
        "// Adds two numbers.",
        "static int add(int a, int b)",
        "{",
        "    return a + b;",
        "}",
        "",
        "int run(void)",
        "{",
        "    int total = 0;",
        "    for (int i = 0; i < 10; ++i) {",
        "        total = add(total, i);",
        "    }",
        "    /* report */",
        "    printf(\"%d\\n\", total);",
        "    return 0;",
        "};",
    ]


def c_project(folder, name="Tool"):
    """A .dsp naming sources with the project's usual spellings."""
    folder = pathlib.Path(folder)
    write_lines(folder / "main.cpp", c_source("main.cpp"))
    write_lines(folder / "util.c", c_source("util.c"))
    write_lines(folder / "include" / "util.h", ["#pragma once", "", "int run(void);"])
    return write_lines(folder / f"{name}.dsp", [
        f'# Project File - Name="{name}" - Package Owner=<4>',
        "# TARGTYPE \"Win32 (x86) Console Application\" 0x0103",
        "",
        "!IF  \"$(CFG)\" == \"Tool - Win32 Release\"",
        "!ENDIF",
        "",
        "# Begin Target",
        "# Begin Source File",
        "",
        "SOURCE=.\\util.c",
        "# End Source File",
        "# Begin Source File",
        "",
        "SOURCE=.\\main.cpp",
        "# End Source File",
        "# Begin Source File",
        "",
        "SOURCE=.\\include\\util.h",
        "# End Source File",
        "# Begin Source File",
        "",
        "SOURCE=.\\Tool.rc",
        "# End Source File",
        "# End Target",
    ])


def out_of_date_project(folder):
    """A project whose first module, in sorted order, was saved by a
    development environment of version 2."""
    return vb_project(folder, "Legacy", {
        "aOld.bas": ["VERSION 2.00", "Sub Main ()", "    x = 1", "End Sub"],
        "modNew.bas": DEMO_MODULE,
    })


def generated_module(rng, name, line_count):
    """A standard module of about line_count lines with a realistic mix."""
    lines = [f'Attribute VB_Name = "{name}"', "Option Explicit", ""]
    procedure = 0
    while len(lines) < line_count:
        procedure += 1
        kind = rng.choice(("Sub", "Function", "Sub", "Property Get"))
        lines.append(f"' Procedure {procedure} of {name}")
        if kind == "Function":
            lines.append(f"Public Function Calc{procedure}(ByVal a As Long, _")
            lines.append("                               ByVal b As Long) As Long")
        else:
            lines.append(f"Private {kind} Work{procedure}()")
        lines.append("    Dim i As Long")
        for _ in range(rng.randint(12, 40)):
            roll = rng.random()
            if roll < 0.1:
                lines.append("")
            elif roll < 0.2:
                lines.append("    ' step")
            elif roll < 0.25:
                lines.append("    If i > 3 Then i = 0")
            else:
                lines.append(f"    i = i + {rng.randint(1, 9)}: Debug.Print \"{name}\", i")
        lines.append("End " + kind.split()[0])
        lines.append("")
    return lines


def large_vb_project(folder, modules=200, lines_per_module=5000, seed=1):
    """A project of modules x lines_per_module lines, made once per folder."""
    folder = pathlib.Path(folder)
    project = folder / "Big.vbp"
    stamp = folder / f".made-v{GENERATOR_VERSION}-{modules}-{lines_per_module}-{seed}"
    if stamp.exists() and project.exists():
        return project
    rng = random.Random(seed)
    contents = {f"mod{index:03d}.bas": generated_module(rng, f"mod{index:03d}", lines_per_module)
                for index in range(modules)}
    vb_project(folder, "Big", contents)
    stamp.write_text("")
    return project



def repeated_module_project(folder, distinct=10, repeats=150, lines_per_module=20000, seed=3):
    """A project that lists each of a few large modules many times. A module
    listed twice is counted twice, so the run reads far more than the disk
    holds and lasts seconds, with a module block written every few
    milliseconds. Made once per folder."""
    folder = pathlib.Path(folder)
    project = folder / "Repeats.vbp"
    stamp = folder / f".made-v{GENERATOR_VERSION}-{distinct}-{repeats}-{lines_per_module}-{seed}"
    if stamp.exists() and project.exists():
        return project
    rng = random.Random(seed)
    lines = ["Type=Exe"]
    for index in range(distinct):
        name = f"mod{index:02d}"
        write_lines(folder / f"{name}.bas", generated_module(rng, name, lines_per_module))
        lines += [f"Module={name}; {name}.bas"] * repeats
    lines += ['Startup="Sub Main"', 'Name="Repeats"']
    write_lines(project, lines)
    stamp.write_text("")
    return project


def estate(folder):
    """A folder of groups, workspaces and projects, as the estate runs meet
    them: nested folders, a group and a workspace whose projects the walk
    also finds, a missing project and a missing module, a module two
    projects share, a make file of each kind, orphans. The names are ASCII:
    under Wine a file name is Unicode, so a Windows-1252 byte in a project
    file names another file than the same byte does natively."""
    folder = pathlib.Path(folder)
    write_lines(folder / "vb" / "Suite.vbg", ["VBGROUP 5.0", "StartupProject=App\\App.vbp",
                                             "Project=Lib\\Lib.vbp", "Project=Gone\\Gone.vbp"])
    write_lines(folder / "vb" / "App" / "App.vbp", [
        "Type=Exe", "Form=frmMain.frm", "Module=modShared; ..\\..\\shared\\modShared.bas",
        "Module=modGone; modGone.bas", 'Name="App"'])
    form_module(folder / "vb" / "App" / "frmMain.frm")
    standard_module(folder / "shared" / "modShared.bas")
    write_lines(folder / "vb" / "Lib" / "Lib.vbp", [
        "Type=OleDll", "Class=clsItem; clsItem.cls",
        "Module=modShared; ..\\..\\shared\\modShared.bas", 'Name="Lib"'])
    class_module(folder / "vb" / "Lib" / "clsItem.cls")
    write_lines(folder / "vb" / "old" / "Legacy.mak", ["LEGACY.BAS", "Grid.ocx", "Title=Legacy"])
    standard_module(folder / "vb" / "old" / "legacy.bas")
    write_lines(folder / "c" / "Tools.dsw", [
        "Microsoft Developer Studio Workspace File, Format Version 6.00", "",
        'Project: "tool"=".\\dsp\\Tool.dsp" - Package Owner=<4>', "",
        "Project: gone=gone\\gone.dsp - Package Owner=<4>", "", "Global:"])
    c_project(folder / "c" / "dsp")
    write_lines(folder / "c" / "build" / "tool.mak", [
        "# Microsoft Developer Studio Generated NMAKE File", '!IF "$(CFG)" == ""', "!ENDIF",
        "SOURCE=..\\dsp\\util.c", "SOURCE=extra.cpp"])
    write_lines(folder / "c" / "build" / "extra.cpp", c_source("extra.cpp"))
    standard_module(folder / "dead" / "unused.bas")
    write_lines(folder / "dead" / "stale.c", ["int stale;"])
    visual_studio(folder / "vs")
    return folder


def visual_studio(folder):
    """A solution of a .vcxproj (a wildcard, an import, an item of one
    configuration) and a .vcproj of Windows-1252, beside a C# project."""
    folder = pathlib.Path(folder)
    cpp = "{8BC9CEB8-8B4A-11D0-8D11-00A0C91BC942}"
    write_lines(folder / "Suite.sln", [
        "", "Microsoft Visual Studio Solution File, Format Version 12.00",
        f'Project("{cpp}") = "App", "App\\App.vcxproj", "{{A}}"', "EndProject",
        f'Project("{cpp}") = "Old", "Old\\Old.vcproj", "{{B}}"', "EndProject",
        'Project("{FAE04EC0-301F-11D3-BF4B-00C04F79EFBC}") = "Tool", "Tool\\Tool.csproj", "{C}"',
        "EndProject", "Global", "\tGlobalSection(SolutionConfigurationPlatforms) = preSolution",
        "\t\tDebug|Win32 = Debug|Win32", "\t\tRelease|Win32 = Release|Win32", "\tEndGlobalSection",
        "\tGlobalSection(ProjectConfigurationPlatforms) = postSolution",
        "\t\t{A}.Release|Win32.ActiveCfg = Release|Win32", "\t\t{A}.Release|Win32.Build.0 = Release|Win32",
        "\t\t{B}.Release|Win32.ActiveCfg = Release|Win32", "\tEndGlobalSection", "EndGlobal"])
    write_lines(folder / "App" / "App.vcxproj", [
        '<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003">',
        '<ItemGroup><ProjectConfiguration Include="Debug|Win32"/>'
        '<ProjectConfiguration Include="Release|Win32"/></ItemGroup>',
        '<Import Project="$(VCTargetsPath)\\Microsoft.Cpp.props"/>',
        '<ItemGroup><ClCompile Include="main.cpp;$(Src)\\*.c"/>'
        '<ClCompile Include="debug.c" Condition="\'$(Configuration)\'==\'Debug\'"/>'
        '<ClInclude Include="$(IntDir)made.h"/></ItemGroup>',
        '<Import Project="src.props"/></Project>'])
    write_lines(folder / "App" / "src.props", [
        '<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003">',
        "<PropertyGroup><Src>$(MSBuildThisFileDirectory)src</Src></PropertyGroup></Project>"])
    write_lines(folder / "App" / "main.cpp", c_source("main.cpp"))
    write_lines(folder / "App" / "debug.c", ["int debug;"])
    write_lines(folder / "App" / "src" / "a.c", ["int a;", "", "/* done */"])
    write_lines(folder / "Old" / "Old.vcproj", [
        '<?xml version="1.0" encoding = "Windows-1252"?>',
        '<VisualStudioProject Name="Old"><Configurations><Configuration Name="Release|Win32"/>'
        "</Configurations><Files><Filter Name=\"Source\"><Filter Name=\"Deep\">"
        '<File RelativePath=".\\old.c"/></Filter></Filter></Files></VisualStudioProject>'])
    write_lines(folder / "Old" / "old.c", ["int old;"])


# A name of each family of code pages Visual Studio wrote project files in,
# as (the encoding the project declares, Python's codec of it, the name):
# single bytes, GB, Shift-JIS (a character whose second byte is a
# backslash), EUC-JP, Big5 and the Korean code page. GB18030 is not among
# them: Wine has no code page 54936, which Windows has (the native tests
# read it).
CODE_PAGE_NAMES = [
    ("windows-1250", "cp1250", "\u0141\u00f3d\u017a"),
    ("windows-1251", "cp1251", "\u0424\u0430\u0439\u043b"),
    ("windows-1253", "cp1253", "\u0391\u03b8\u03ae\u03bd\u03b1"),
    ("windows-874", "cp874", "\u0e44\u0e17\u0e22"),
    ("koi8-r", "koi8_r", "\u0444\u0430\u0439\u043b"),
    ("iso-8859-2", "iso8859_2", "\u0141\u00f3d\u017a"),
    ("iso-8859-15", "iso8859_15", "\u20acuro"),
    ("gb2312", "gb2312", "\u4e2d\u6587"),
    ("GBK", "gbk", "\u4e2d\u6587"),
    ("shift_jis", "cp932", "\u65e5\u672c\u8868"),
    ("euc-jp", "euc_jp", "\u65e5\u672c"),
    ("big5", "cp950", "\u4e2d\u6587"),
    ("euc-kr", "cp949", "\ud55c\uad6d"),
    ("ks_c_5601-1987", "cp949", "\ud55c\uad6d"),
]


def code_pages(folder):
    """A .vcproj in each code page of CODE_PAGE_NAMES, in a folder named
    after it, listing a source whose name is in that code page; the source
    itself on the disk under its name in UTF-8. And a .vcxproj in GB2312."""
    folder = pathlib.Path(folder)
    for declared, codec, name in CODE_PAGE_NAMES:
        project = folder / declared.lower() / "App.vcproj"
        project.parent.mkdir(parents=True, exist_ok=True)
        text = (f'<?xml version="1.0" encoding="{declared}"?>{CRLF}'
                f'<VisualStudioProject Name="App"><Files>{CRLF}'
                f'<File RelativePath="src\\{name}.c"/>{CRLF}'
                f'</Files></VisualStudioProject>{CRLF}')
        project.write_bytes(text.encode(codec))
        source = project.parent / "src" / f"{name}.c"
        source.parent.mkdir(parents=True, exist_ok=True)
        source.write_bytes(f"/* {name} */{CRLF}int x;{CRLF}".encode("utf-8"))
    msbuild = folder / "msbuild" / "App.vcxproj"
    msbuild.parent.mkdir(parents=True, exist_ok=True)
    msbuild.write_bytes((f'<?xml version="1.0" encoding="gb2312"?>{CRLF}'
                         '<Project xmlns="http://schemas.microsoft.com/developer/msbuild/2003">'
                         '<ItemGroup><ClCompile Include="\u4e2d\u6587.c"/></ItemGroup>'
                         f'</Project>{CRLF}').encode("gb2312"))
    (msbuild.parent / "\u4e2d\u6587.c").write_bytes(b"int y;\r\n")
    return folder
